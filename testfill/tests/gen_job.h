// A generation job for tests: rules set through a generation context and
// saved, then the generator run on a control file of item numbers, as the
// record editor writes it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "scratch.h"
#include "testfill/generate.h"

namespace testfill {

struct Rule {
    const char* format;
    const char* start;
    const char* end;
    const char* increment;
    int end_action = 1;
};

class GenJob {
  public:
    explicit GenJob(const Scratch& dir, int system_kind = 1) : dir_(dir) {
        f.system_kind = system_kind;
        f.work_folder = dir.path();
        f.format_path = dir / "X.LDF";
        f.data_path = dir / "~X.CSV";
    }

    // Opens the rules of the items for editing.
    ClColMain& edit(std::vector<FixtureItem> items) {
        f.items = std::move(items);
        f.short_items = false;
        write(dir_ / "edit.ctl");
        ctx_ = std::make_unique<ClColMain>();
        ctx_->control_path = dir_ / "edit.ctl";
        ctx_->call_mode = 2;
        EXPECT_EQ(ctx_->ReadControlFile(), 0);
        EXPECT_GE(ctx_->MergeFormatFile(), 0);
        return *ctx_;
    }
    // Sets a format rule on entry index; its result.
    int set(int index, const Rule& r) {
        ctx_->SetCurrentColumn(index);
        return ctx_->SetFormat(r.format, r.start, r.end, r.increment, r.end_action == 0, 0);
    }
    ClFmtColInf* column(int number) { return ctx_->fmt.GetColumn(number); }
    // Gives the column a repeat at level with repetitions.
    void repeat(int number, int level, int repetitions) {
        ClFmtColInf* c = column(number);
        c->record.set_i32(col::kRepeat, 1);
        c->record.set_i32(col::kRepeatLevel, level);
        c->record.set_i32(col::kRepeatCount, repetitions);
        ClFmtLvlInf* lvl = ctx_->fmt.GetCurrentLevel();
        lvl->set_repeat_columns(lvl->repeat_columns() + 1);
    }
    int save(int quotation = 0) {
        const int rc = ctx_->fmt.Save(quotation);
        ctx_.reset();
        return rc;
    }

    // Runs the generator for records; its result.
    int run(int records, int caller_kind = 1) {
        f.record_count = records;
        f.short_items = true;
        write(dir_ / "gen.ctl");
        gen = std::make_unique<ClGenerateDataFile>();
        gen->context.control_path = dir_ / "gen.ctl";
        gen->caller_kind = caller_kind;
        if (configure) configure(*gen);
        return gen->Generate();
    }
    std::string data() const { return Scratch::slurp(f.data_path); }
    std::string log() const { return Scratch::slurp(dir_ / "~X.log"); }
    // The lines of the data file without their line feeds.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(data());
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    ControlFixture f;
    std::unique_ptr<ClGenerateDataFile> gen;
    std::function<void(ClGenerateDataFile&)> configure;

  private:
    void write(const std::string& path) { std::ofstream(path, std::ios::binary) << f.bytes(); }
    const Scratch& dir_;
    std::unique_ptr<ClColMain> ctx_;
};

}  // namespace testfill
