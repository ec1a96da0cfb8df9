// Helpers of the editor_select tests: a context with its areas, scratch folders.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "editor/records.h"
#include "recaccess/datafile_context.h"
#include "testsupport/scratch_folder.h"

namespace seltest {

// A zeroed data-file context with a record buffer, freed with the test.
class Context {
  public:
    Context() {
        ctx_ = static_cast<tagDATAFILE_INF*>(std::calloc(1, sizeof(tagDATAFILE_INF)));
        ctx_->recordBuffer = static_cast<char*>(std::calloc(1, 32767));
        ctx_->messageNumbersOff = 1;
    }
    ~Context() {
        std::free(ctx_->recordBuffer);
        std::free(ctx_->conditionBlock);
        std::free(ctx_->conditionEntries);
        std::free(ctx_);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    tagDATAFILE_INF* get() const { return ctx_; }
    tagDATAFILE_INF* operator->() const { return ctx_; }

  private:
    tagDATAFILE_INF* ctx_;
};

// A new empty folder, removed when the test program ends.
inline std::string ScratchFolder(const char* name) {
    return testsupport::KeptScratchFolder(name);
}

// One label of a test's item list.
struct LabelSpec {
    const char* name;
    int letter, offset, length;
    int dataItem = 1, excluded = 0;
    const char* type = "X";
};

// Appends the labels, numbered from the list's count + 1; digits and display
// length are the byte length.
inline void AddLabels(editor::ClLabelList& labels, std::initializer_list<LabelSpec> specs) {
    for (const LabelSpec& s : specs) {
        auto l = std::make_unique<editor::ClLabel>();
        l->seqNo = labels.Count() + 1;
        l->name = s.name;
        l->attribute = s.letter;
        l->byteOffset = s.offset;
        l->byteLength = l->digits = l->dispLength = s.length;
        l->isDataItem = s.dataItem;
        l->excluded = s.excluded;
        l->typeText = s.type;
        labels.Append(std::move(l));
    }
}

}  // namespace seltest
