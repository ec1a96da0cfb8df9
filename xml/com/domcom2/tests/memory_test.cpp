// Members of the DOM automation server when memory runs out: each failed
// allocation is a failed HRESULT of the member, never an exception into the
// client, and the document goes on working.
#include "testsupport/alloc_failure.h"
#include "testsupport/domcom_fixture.h"

namespace domcom2_test {
namespace {

using Memory = Domcom2Test;

TEST_F(Memory, EachFailedAllocationIsAFailedMemberAndTheDocumentGoesOn) {
    ComPtr<IQnDocument> doc = loadString(u"<r a='1'><c>text</c></r>");
    ComPtr<IQnElement> r = root(doc.Get());
    ASSERT_TRUE(r);
    int failedCalls = 0;
    for (long after = 0;; ++after) {
        ASSERT_LT(after, 100000);
        Bstr name(u"child");
        Bstr xml(u"<doc><x y='2'/>more</doc>");
        ComPtr<IQnDocument> other = newDocument();
        ComPtr<IQnElement> made;
        VARIANT_BOOL ok = 0;
        HRESULT create, load;
        long failed;
        {
            testsupport::FailAllocations fail(after);
            create = doc->createElement(name.b, made.Put());
            load = manager_->LoadString(other.Get(), xml.b, &ok);
            failed = fail.Failed();
        }
        if (FAILED(create) || FAILED(load)) ++failedCalls;
        if (failed == 0) {
            EXPECT_EQ(create, S_OK);
            EXPECT_EQ(load, S_OK);
            break;
        }
    }
    EXPECT_GT(failedCalls, 0);
    // The first document is whole and takes new nodes.
    Bstr tag;
    ASSERT_EQ(r->get_tagName(tag.out()), S_OK);
    EXPECT_EQ(tag.str(), u"r");
    ComPtr<IQnElement> made;
    Bstr name(u"after");
    EXPECT_EQ(doc->createElement(name.b, made.Put()), S_OK);
}

}  // namespace
}  // namespace domcom2_test
