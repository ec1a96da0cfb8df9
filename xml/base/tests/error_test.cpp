/*
 * Exercises reference-counted objects and the error object the library throws, from its codes and
 * copied texts to the message built for a reader. Errors are mostly constructed by hand and read
 * back; codeOf catches those raised by library calls. Message texts are looked up by the calling
 * thread's locale, so the tests that depend on it run in a fixture that sets the locale first and
 * resets it afterwards.
 */
#include <cstdint>
#include <thread>

#include "test_support.h"

namespace xmlbase_test {
namespace {

// Counts destructor runs in an int owned by the test, so the result can be read after the object
// is gone. That int must outlive the objects pointing to it.
struct Tracked : CBaseObject {
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() override { ++*deaths; }
    int* deaths;
};

TEST(CountedObjects, LastReleaseDeletesThroughTheDerivedDestructor) {
    int deaths = 0;
    auto* t = new Tracked(&deaths);
    // A new object starts at 0, not 1, so its creator must call addRef before any release. The
    // second release below brings the count back to 0 and deletes t, which must not be touched
    // after that.
    EXPECT_EQ(t->GetCount(), 0);
    t->addRef();
    t->addRef();
    t->release();
    EXPECT_EQ(t->GetCount(), 1);
    EXPECT_EQ(deaths, 0);
    t->release();
    EXPECT_EQ(deaths, 1);

    // a and b live on the stack, so their counts are never brought back to 0, where release would
    // delete them.
    Tracked a(&deaths);
    a.addRef();
    a.addRef();
    a.addRef();
    Tracked b(a);  // a copy takes the count word along
    EXPECT_EQ(b.GetCount(), 3);
}

TEST(CountedObjects, AllocationFailureArrivesAsTheErrorObject) {
#ifndef __SANITIZE_ADDRESS__  // the address sanitizer reports an impossible size itself
    EXPECT_EQ(codeOf([] { CBaseObject::operator new(SIZE_MAX / 2); }), 0x1102);
#endif
    EXPECT_EQ(codeOf([] { _QDOM_throwAllocatorWithException(); }), 0x1102);
    EXPECT_EQ(codeOf([] { _QDOM_throwQnDeque(); }), 1);
}

TEST(ErrorObject, SeverityAndW3CCodeFollowTheCode) {
    struct Case {
        unsigned short code;
        int kind;  // 0 fatal, 1 error, 2 warning
        unsigned short dom;
    };
    // Several rows sit on range edges: 0x12BF is still an error and 0x12C0 fatal, 0x11DF a warning
    // and 0x11E0 fatal. For the public code, 8 and 10 pass through, while 14 and the 0x1xxx codes
    // here give 0.
    const Case cases[] = {
        {0x1201, 2, 0}, {0x1202, 1, 0}, {0x12BF, 1, 0}, {0x12C0, 0, 0},
        {0x1131, 1, 0}, {0x1180, 2, 0}, {0x11DF, 2, 0}, {0x11E0, 0, 0},
        {0x1102, 0, 0}, {8, 0, 8},      {10, 0, 10},    {14, 0, 0},
    };
    for (const Case& c : cases) {
        const CQnDOMException e(c.code);
        EXPECT_EQ(e.getErrorKind(), c.kind) << std::hex << c.code;
        EXPECT_EQ(e.isWarning() != 0, c.kind == 2);
        EXPECT_EQ(e.isFatalError() != 0, c.kind == 0);
        EXPECT_EQ(e.code, c.dom) << std::hex << c.code;
        EXPECT_TRUE(e.IsError());
    }
    // Without a code, the object is told apart by IsError, which is true for the rows above,
    // warnings included.
    const CQnDOMException none;
    EXPECT_EQ(none.code, 0x1000);
    EXPECT_EQ(none.WCode(), 0x11FF);
    EXPECT_FALSE(none.IsError());

    CQnDOMException e(0x1201);
    e.SetWCode(5);
    EXPECT_EQ(e.code, 5);
    EXPECT_TRUE(e.isWarning());  // the kind is not recomputed
}

TEST(ErrorObject, TextsAreCopiedAndEmptyUrisIgnored) {
    // Lives on the heap so that it can be deleted before the checks: the copy and the clone must
    // still give the texts once it is gone.
    CQnDOMException* first = new CQnDOMException(0x1448);
    first->SetURI(CVovidString2(u"file:///a.xml"));
    first->SetURI(CVovidString2(u""));
    first->setPublicId(CVovidString2(u"-//P//EN"));
    first->SetEntityName(CVovidString2(u"ent"));
    first->SetLine(3);
    EXPECT_EQ(text(first->getSystemId()), u"file:///a.xml");

    CQnDOMException second(*first);
    CQnDOMException* clone = first->Clone();
    delete first;
    EXPECT_EQ(text(second.GetURI()), u"file:///a.xml");
    EXPECT_EQ(text(second.getPublicId()), u"-//P//EN");
    EXPECT_EQ(text(second.GetEntityName()), u"ent");
    EXPECT_EQ(second.GetLine(), 3);
    EXPECT_EQ(clone->GetCount(), 0);
    EXPECT_EQ(text(clone->GetURI()), u"file:///a.xml");
    // The clone's count was never raised, so it is freed through Destroy, not release. Null is
    // accepted.
    CQnDOMException::Destroy(clone);
    CQnDOMException::Destroy(nullptr);

    CQnDOMException assigned;
    assigned = second;
    EXPECT_EQ(assigned.WCode(), 0x1448);
    EXPECT_EQ(text(assigned.getPublicId()), u"-//P//EN");
    EXPECT_EQ(text(CQnDOMException(1).GetURI()), u"");
}

TEST(ErrorObject, DecimalDigitsForPositions) {
    char16_t buf[16];
    // Digits are written towards the end of the buffer and the index of the first unit is
    // returned: 1207 takes 11 to 14, with the terminator at 15. Given 15 units, the function
    // returns 16, which lies past buf and must not be used as an offset.
    EXPECT_EQ(CQnDOMException::itodomstr(1, buf, 15), 16);
    int at = CQnDOMException::itodomstr(1207, buf, 16);
    EXPECT_EQ(std::u16string(buf + at), u"1207");
    EXPECT_EQ(at, 11);
    at = CQnDOMException::itodomstr(-5, buf, 16);
    EXPECT_EQ(std::u16string(buf + at), u"-5");
    at = CQnDOMException::itodomstr(0, buf, 16);
    EXPECT_EQ(std::u16string(buf + at), u"0");
}

class Messages : public ::testing::Test {
  protected:
    void SetUp() override { SetThreadLocale(1033); }
    // The setting belongs to the thread and would otherwise carry over into later tests run on it.
    void TearDown() override { SetThreadLocale(0); }
};

TEST_F(Messages, LookedUpByLocaleWithAFallback) {
    EXPECT_EQ(text(GetResourceString(0x1102)), u"Out of memory.");
    SetThreadLocale(1041);
    EXPECT_EQ(text(GetResourceString(0x1102)), u"メモリが不足しています。");
    SetThreadLocale(2052);  // any other locale reads English
    EXPECT_EQ(text(GetResourceString(0x1102)), u"Out of memory.");
    EXPECT_EQ(text(GetResourceString(0x10FF)), u"Unknown Error.");
    // Id 0 has no text: the lookup raises the null-text error, and an error
    // object of code 0 still describes itself with the fallback.
    try {
        GetResourceString(0);
        ADD_FAILURE() << "id 0 gave a text";
    } catch (const CQnDOMException& e) {
        EXPECT_EQ(e.WCode(), 0x1104);
    }
    EXPECT_EQ(text(CQnDOMException(0).Description()), u"Unknown Error.");

    // The locale belongs to the thread.
    std::u16string other;
    std::thread t([&] {
        SetThreadLocale(1041);
        other = text(GetResourceString(0x1102));
    });
    // join orders the write to other before the read below. This thread still has locale 2052 and
    // so reads English.
    t.join();
    EXPECT_EQ(other, u"メモリが不足しています。");
    EXPECT_EQ(text(GetResourceString(0x1102)), u"Out of memory.");
}

TEST_F(Messages, DescriptionAddsUriAndPosition) {
    const std::u16string msg = text(GetResourceString(0x1448));
    const std::u16string line = text(GetResourceString(32513));
    const std::u16string column = text(GetResourceString(32514));
    const std::u16string tail = text(GetResourceString(32515));
    // Guards the comparisons below: with the position text missing, both sides could hold the
    // fallback and still agree.
    ASSERT_NE(line, u"Unknown Error.");

    CQnDOMException e(0x1448);
    EXPECT_EQ(text(e.Description()), msg);
    e.SetLine(12);
    // A line above 0 adds the position, with column 0 until one is set. With a URI the line
    // appears twice, first as doc.xml(12). Setting the line back to 0 drops the position, although
    // the column is still 7.
    EXPECT_EQ(text(e.Description()), msg + u"\n" + line + u" 12" + column + u" 0 " + tail);
    e.SetColumn(7);
    e.SetURI(CVovidString2(u"doc.xml"));
    EXPECT_EQ(text(e.getMessage()),
              msg + u"\ndoc.xml(12) : " + line + u" 12" + column + u" 7 " + tail);
    e.SetLine(0);
    EXPECT_EQ(text(e.Description()), msg + u"\ndoc.xml");
    EXPECT_EQ(text(CQnDOMException(0x10FF).Description()), u"Unknown Error.");
    EXPECT_EQ(text(CQnDOMException(0).Description()), u"Unknown Error.");
}

}  // namespace
}  // namespace xmlbase_test
