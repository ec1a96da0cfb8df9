// Text, comment and CDATA section nodes.
#include "internal.h"

namespace RAVAZ {

// Implements editing, splitting and copying for text, comment and CDATA section nodes, which all
// keep their content in data_. Edits first refuse a read-only node or an offset past the end, then
// build the new content in a separate string and assign it last, so a refused edit changes
// nothing. Splitting creates a tail node of the same kind and hands it to splitOff, which links it
// in and shortens the original.
CWynCharacterData::~CWynCharacterData() = default;

IMemString* CWynCharacterData::stringPool() const noexcept {
    return ownerDocument_ ? ownerDocument_->valuePool() : g_pETC_MemMngMalloc;
}

void CWynCharacterData::setNodeValue(const CVovidString& value) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    data_ = value;
}

// These nodes are leaves, so all three child operations throw whatever the arguments are.
Node CWynCharacterData::insertBefore(Node&, const Node&) {
    ThrowDomException(HIERARCHY_REQUEST_ERR);
}
Node CWynCharacterData::replaceChild(Node&, Node&) {
    ThrowDomException(HIERARCHY_REQUEST_ERR);
}
Node CWynCharacterData::appendChild(Node&) {
    ThrowDomException(HIERARCHY_REQUEST_ERR);
}

CVovidString CWynCharacterData::substringData(unsigned long offset, unsigned long count) const {
    // An offset equal to the length is accepted and addresses the position after the last unit.
    if (offset > data_.length()) ThrowDomException(INDEX_SIZE_ERR);
    return data_.substring(offset, count);
}

void CWynCharacterData::appendData(const CVovidString& arg) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    // data_ stays untouched until the result is complete, so arg may be this node's own string.
    CVovidString result(stringPool());
    result += data_;
    result += arg;
    data_ = result;
}

void CWynCharacterData::insertData(unsigned long offset, const CVovidString& arg) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    const unsigned long length = data_.length();
    if (offset > length) ThrowDomException(INDEX_SIZE_ERR);
    CVovidString result(stringPool());
    // With one argument substring gives the leading units. Inserting "X" at 2 in "abcd" joins
    // "ab", "X" and "cd".
    result += data_.substring(offset);
    result += arg;
    result += data_.substring(offset, length - offset);
    data_ = result;
}

void CWynCharacterData::deleteData(unsigned long offset, unsigned long count) {
    // A deletion is a replacement by an empty string, so the read-only and offset checks of
    // replaceData apply here as well.
    replaceData(offset, count, CVovidString());
}

void CWynCharacterData::replaceData(unsigned long offset, unsigned long count,
                                    const CVovidString& arg) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    const unsigned long length = data_.length();
    if (offset > length) ThrowDomException(INDEX_SIZE_ERR);
    CVovidString result(stringPool());
    result += data_.substring(offset);
    result += arg;
    // offset + count compared without wrapping: a count reaching the end
    // takes everything from offset on.
    if (count < length - offset) result += data_.substring(offset + count, length - offset - count);
    data_ = result;
}

// ------------------------------------------------------------------ text

CVovidString CWynText::getNodeName() const {
    return g_ustr[VovidStringConstValues::kText];
}

// The deep flag has no effect, as there are no children to copy.
Node CWynText::cloneNode(bool) {
    TextHandle copy = storageDocument()->createTextNode(data_);
    copy->setDataNoCheck(data_);
    return copy;
}

CWynNode* CWynText::cloneNodeP(bool) const {
    return storageDocument()->createTextNodeByBuilder(data_);
}

Node CWynText::splitText(unsigned long offset) {
    if (readOnly_) throwExceptionNoModificationAllowed();
    const unsigned long length = data_.length();
    if (offset > length) ThrowDomException(INDEX_SIZE_ERR);
    return splitOff(storageDocument()->createTextNode(data_.substring(offset, length - offset)),
                    offset);
}

// Puts tail, the units from offset on, after this node and keeps the units before it.
Node CWynText::splitOff(Node tail, unsigned long offset) {
    // Without a parent the tail is returned unattached. The tail is inserted before this node is
    // shortened, so an insertion that throws leaves the data whole. Splitting "abcdef" at 2 leaves
    // "ab" here and "cdef" in the tail.
    Node parent = getParentNode();
    Node next = getNextSibling();
    if (!parent.isNull()) parent->insertBefore(tail, next);
    setNodeValue(data_.substring(offset));
    return tail;
}

CVovidString CWynCDATASection::getNodeName() const {
    return g_ustr[VovidStringConstValues::kCDataSection];
}

Node CWynCDATASection::cloneNode(bool) {
    CDATASectionHandle copy = storageDocument()->createCDATASection(data_);
    copy->setDataNoCheck(data_);
    return copy;
}

CWynNode* CWynCDATASection::cloneNodeP(bool) const {
    return storageDocument()->createCDATASectionByBuilder(data_);
}

Node CWynCDATASection::splitText(unsigned long offset) {
    const unsigned long length = data_.length();
    // The offset is tested before the read-only flag, the reverse of CWynText: a read-only section
    // given an offset past its end reports INDEX_SIZE_ERR.
    if (offset > length) ThrowDomException(INDEX_SIZE_ERR);
    if (readOnly_) throwExceptionNoModificationAllowed();
    return splitOff(storageDocument()->createCDATASection(data_.substring(offset, length - offset)),
                    offset);
}

CVovidString CWynComment::getNodeName() const {
    return g_ustr[VovidStringConstValues::kComment];
}

Node CWynComment::cloneNode(bool) {
    CommentHandle copy = storageDocument()->createComment(data_);
    copy->setDataNoCheck(data_);
    return copy;
}

CWynNode* CWynComment::cloneNodeP(bool) const {
    return storageDocument()->createCommentByBuilder(data_);
}

}  // namespace RAVAZ
