// Generated data files read back by Python's csv module, their date, time
// and time-stamp progressions checked with Python's datetime (in a pinned
// zone), numbers with decimal arithmetic.
#include <gtest/gtest.h>
#include <stdio.h>

#include <array>

#include "gen_job.h"
#include "platform/registry.h"

namespace testfill {
namespace {

// argv: groups of data file, system kind, quotation, records. Columns in order: number
// %5U 1..99999 +7; letters %2S AY..CB +3; initial value; date 2038-01-01..
// 2038-01-19 +2; six-digit date 991229..000103 +1; date 1970-01-10..
// 1970-01-01 -3; time 23:59:50..23:59:59 +4; time stamp 2038-01-19
// 03:14:00..03:14:07 +3; time stamp 1970-01-01 09:00:10..09:00:00 -4; signed
// number -1.50..+1.25 +0.25.
constexpr char kOracle[] = R"PY(
import csv, sys, datetime as dt
from decimal import Decimal
def check(path, kind, quoted, records):
  sep = {1: "", 2: "/", 3: "-"}[kind]
  tsep = "" if kind == 1 else ":"
  D8 = "%Y" + sep + "%m" + sep + "%d"
  D6 = "%y" + sep + "%m" + sep + "%d"
  T = "%H" + tsep + "%M" + tsep + "%S"
  LO, HI = dt.datetime(1970, 1, 1, 9, 0, 0), dt.datetime(2038, 1, 19, 3, 14, 7)
  DLO, DHI = dt.date(1970, 1, 1), dt.date(2038, 1, 19)

  def stepper(start, end, inc, add, lo=None, hi=None):
      a, b = min(start, end), max(start, end)
      def nxt(v):
          n = add(v, inc)
          if n is None or n < a or n > b or (lo is not None and (n < lo or n > hi)):
              return start
          return n
      return start, nxt

  def date(s, f): return dt.datetime.strptime(s, f).date()
  def b26(s): return sum((ord(c) - 65) * 26 ** i for i, c in enumerate(reversed(s)))
  def AddDays(v, n):
      try: return v + dt.timedelta(days=n)
      except OverflowError: return None
  def AddSecsInDay(v, n):
      return (dt.datetime.combine(dt.date(2004, 6, 15), v) + dt.timedelta(seconds=n)).time()

  cols = [
      ("num", lambda s: int(s), lambda v: "%05d" % v, stepper(1, 99999, 7, lambda v, n: v + n)),
      ("abc", b26, None, stepper(b26("AY"), b26("CB"), 3, lambda v, n: v + n)),
      ("init", None, None, None),
      ("date", lambda s: date(s, D8), lambda v: v.strftime(D8),
       stepper(dt.date(2038, 1, 1), dt.date(2038, 1, 19), 2, AddDays, DLO, DHI)),
      ("date6", lambda s: date(s, D6), lambda v: v.strftime(D6),
       stepper(dt.date(1999, 12, 29), dt.date(2000, 1, 3), 1, AddDays, DLO, DHI)),
      ("datedown", lambda s: date(s, D8), lambda v: v.strftime(D8),
       stepper(dt.date(1970, 1, 10), dt.date(1970, 1, 1), -3, AddDays, DLO, DHI)),
      ("time", lambda s: dt.datetime.strptime(s, T).time(), lambda v: v.strftime(T),
       stepper(dt.time(23, 59, 50), dt.time(23, 59, 59), 4, AddSecsInDay)),
      ("stamp", lambda s: dt.datetime.strptime(s, D8 + " " + T), lambda v: v.strftime(D8 + " " + T),
       stepper(dt.datetime(2038, 1, 19, 3, 14, 0), dt.datetime(2038, 1, 19, 3, 14, 7), 3,
               lambda v, n: v + dt.timedelta(seconds=n), LO, HI)),
      ("stampdown", lambda s: dt.datetime.strptime(s, D8 + " " + T), lambda v: v.strftime(D8 + " " + T),
       stepper(dt.datetime(1970, 1, 1, 9, 0, 10), dt.datetime(1970, 1, 1, 9, 0, 0), -4,
               lambda v, n: v + dt.timedelta(seconds=n), LO, HI)),
      ("signed", Decimal, lambda v: ("-" if v < 0 else "+") + "%05.2f" % abs(v),
       stepper(Decimal("-1.50"), Decimal("1.25"), Decimal("0.25"), lambda v, n: v + n)),
  ]
  quoted_cols = {"abc", "date", "date6", "datedown", "time", "stamp", "stampdown"}
  raw = open(path, "rb").read().decode("ascii")
  assert raw.endswith("\n") and "\r" not in raw, "line ends"
  rows = list(csv.reader(open(path, newline="")))
  assert len(rows) == records, ("rows", len(rows))
  for line in raw.splitlines():
      assert line.count('"') == (2 * len(quoted_cols) if quoted else 0), ("quotes", line)
      assert line.endswith(",") == (kind != 3), ("trailing comma", line)
  want = [c[3][0] if c[3] else None for c in cols]
  for r, row in enumerate(rows):
      assert len(row) == len(cols) + (0 if kind == 3 else 1), ("fields", r, row)
      if kind != 3: assert row[-1] == "", ("last field", row)
      for k, (name, parse, show, step) in enumerate(cols):
          if step is None:
              assert row[k] == "", (name, row[k])
              continue
          got = parse(row[k])
          assert got == want[k], (r, name, row[k], want[k])
          if show: assert row[k] == show(got), (r, name, row[k], show(got))
          want[k] = step[1](got)
  print("ok", len(rows))
a = sys.argv[1:]
for i in range(0, len(a), 4):
  check(a[i], int(a[i + 1]), int(a[i + 2]), int(a[i + 3]))
)PY";

class Oracle : public ::testing::Test {
  protected:
    void SetUp() override { plat::registry_set_folder(dir / "registry"); }
    void TearDown() override { plat::registry_set_folder(""); }
    Scratch dir;
};

std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    pclose(p);
    return out;
}

TEST_F(Oracle, CsvAndDatetimeReadEveryKindBack) {
    if (run("command -v python3").empty()) GTEST_SKIP() << "python3 is not at hand";
    const std::string script = dir / "oracle.py";
    std::ofstream(script) << kOracle;
    constexpr int kRecords = 60;
    std::vector<std::unique_ptr<Scratch>> folders;
    std::string args, samples;
    for (int kind : {1, 2, 3}) {
        for (int quotation : {0, 1}) {
            folders.push_back(std::make_unique<Scratch>());
            Scratch& d = *folders.back();
            plat::registry_set_folder(d / "registry");
            GenJob job(d, kind);
            ClColMain& ctx = job.edit({
                {1, "NUM", "", 4, 0, 5, 5, 0},      {2, "ABC", "", 1, 0, 2, 2, 0},
                {3, "INIT", "", 1, 0, 4, 4, 0},     {4, "DATE", "", 28, 0, 8, 8, 0},
                {5, "DATE6", "", 28, 0, 6, 6, 0},   {6, "DOWN", "", 28, 0, 8, 8, 0},
                {7, "TIME", "", 31, 0, 6, 6, 0},    {8, "STAMP", "", 32, 0, 19, 15, 0},
                {9, "STAMPD", "", 32, 0, 19, 15, 0}, {10, "SIGNED", "", 4, 1, 6, 4, 2},
            });
            const Rule rules[] = {
                {"%5U", "1", "99999", "7"},
                {"%2S", "AY", "CB", "3"},
                {nullptr, nullptr, nullptr, nullptr},
                {"%4YMD", "20380101", "20380119", "2"},
                {"%YMD", "991229", "000103", "1"},
                {"%4YMD", "19700110", "19700101", "-3"},
                {"%T", "235950", "235959", "4"},
                {"%TS", "20380119 031400", "20380119 031407", "3"},
                {"%TS", "19700101 090010", "19700101 090000", "-4"},
                {"%2.2D", "-1.5", "+1.25", "+0.25"},
            };
            for (int k = 0; k < 10; ++k) {
                if (!rules[k].format) {
                    ctx.SetCurrentColumn(k);
                    ASSERT_EQ(ctx.SetInitialValue(true), 0);
                    continue;
                }
                ASSERT_EQ(job.set(k, rules[k]), 1) << rules[k].format << " " << rules[k].start;
            }
            ASSERT_EQ(job.save(quotation), 0);
            ASSERT_EQ(job.run(kRecords), 0);
            args += " '" + job.f.data_path + "' " + std::to_string(kind) + " " + std::to_string(quotation) + " " +
                    std::to_string(kRecords);
            samples += job.data().substr(0, 200);
        }
    }
    const std::string out = run("TZ=Asia/Tokyo python3 '" + script + "'" + args + " 2>&1");
    std::string expected;
    for (int i = 0; i < 6; ++i) expected += "ok 60\n";
    EXPECT_EQ(out, expected) << samples;
}

}  // namespace
}  // namespace testfill
