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

// A COBOL program reads a generated data file as a line-sequential file,
// takes each field into an item of the shape the rule was made for (signed
// zoned, SIGN LEADING SEPARATE, COMP-3, COMP, COMP-5, PIC X and an OCCURS
// table), refusing a field that is not a number or does not fit, writes
// the records to sequential, indexed and relative files and shows them as
// read back. argv: data file, work folder.
constexpr char kCobolOracle[] = R"COB(       IDENTIFICATION DIVISION.
       PROGRAM-ID. ROADCHK.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CSV ASSIGN DYNAMIC CSV-NAME
               ORGANIZATION LINE SEQUENTIAL FILE STATUS FS-C.
           SELECT SQ ASSIGN DYNAMIC SQ-NAME
               ORGANIZATION SEQUENTIAL FILE STATUS FS-S.
           SELECT IX ASSIGN DYNAMIC IX-NAME
               ORGANIZATION INDEXED ACCESS DYNAMIC
               RECORD KEY IX-KEY FILE STATUS FS-I.
           SELECT RL ASSIGN DYNAMIC RL-NAME
               ORGANIZATION RELATIVE ACCESS DYNAMIC
               RELATIVE KEY RL-NO FILE STATUS FS-R.
       DATA DIVISION.
       FILE SECTION.
       FD CSV. 01 CSV-LINE PIC X(200).
       FD SQ. 01 SQ-REC PIC X(40).
       FD IX. 01 IX-REC. 05 IX-KEY PIC X(4). 05 FILLER PIC X(40).
       FD RL. 01 RL-REC PIC X(40).
       WORKING-STORAGE SECTION.
       01 CSV-NAME PIC X(1024). 01 DIR-NAME PIC X(1024).
       01 SQ-NAME PIC X(1100). 01 IX-NAME PIC X(1100).
       01 RL-NAME PIC X(1100).
       01 FS-C PIC XX. 01 FS-S PIC XX. 01 FS-I PIC XX. 01 FS-R PIC XX.
       01 RL-NO PIC 9(4).
       01 REC.
          05 ZON  PIC S9(5).
          05 LEAD PIC S9(3)V99 SIGN LEADING SEPARATE.
          05 PACK PIC S9(7)V99 COMP-3.
          05 BIN  PIC S9(4) COMP.
          05 B5   PIC S9(9) COMP-5.
          05 TXT  PIC X(6).
          05 OC   PIC 9(2) OCCURS 3.
       01 F PIC X(20) OCCURS 9.
       01 N PIC 99. 01 BAD PIC 9(4) VALUE 0. 01 CNT PIC 9(4) VALUE 0.
       PROCEDURE DIVISION.
           ACCEPT CSV-NAME FROM ARGUMENT-VALUE
           ACCEPT DIR-NAME FROM ARGUMENT-VALUE
           STRING FUNCTION TRIM(DIR-NAME) "/out.seq" DELIMITED SIZE
               INTO SQ-NAME
           STRING FUNCTION TRIM(DIR-NAME) "/out.idx" DELIMITED SIZE
               INTO IX-NAME
           STRING FUNCTION TRIM(DIR-NAME) "/out.rel" DELIMITED SIZE
               INTO RL-NAME
           OPEN INPUT CSV OUTPUT SQ OUTPUT IX OUTPUT RL
           IF FS-C NOT = "00" DISPLAY "OPEN " FS-C STOP RUN END-IF
           PERFORM UNTIL 1 = 0
             READ CSV AT END EXIT PERFORM END-READ
             ADD 1 TO CNT
             INITIALIZE REC
             MOVE SPACES TO F(1) F(2) F(3) F(4) F(5) F(6) F(7) F(8) F(9)
             UNSTRING CSV-LINE DELIMITED BY "," INTO F(1) F(2) F(3)
                 F(4) F(5) F(6) F(7) F(8) F(9)
             PERFORM VARYING N FROM 1 BY 1 UNTIL N > 9
               IF N NOT = 6 AND F(N) NOT = SPACES
                 IF FUNCTION TEST-NUMVAL(F(N)) NOT = 0
                   DISPLAY "NOT A NUMBER " CNT " " N
                   ADD 1 TO BAD
                 END-IF
               END-IF
             END-PERFORM
             COMPUTE ZON = FUNCTION NUMVAL(F(1)) ON SIZE ERROR
                 DISPLAY "SIZE 1 " CNT ADD 1 TO BAD END-COMPUTE
             COMPUTE LEAD = FUNCTION NUMVAL(F(2)) ON SIZE ERROR
                 DISPLAY "SIZE 2 " CNT ADD 1 TO BAD END-COMPUTE
             COMPUTE PACK = FUNCTION NUMVAL(F(3)) ON SIZE ERROR
                 DISPLAY "SIZE 3 " CNT ADD 1 TO BAD END-COMPUTE
             COMPUTE BIN = FUNCTION NUMVAL(F(4)) ON SIZE ERROR
                 DISPLAY "SIZE 4 " CNT ADD 1 TO BAD END-COMPUTE
             COMPUTE B5 = FUNCTION NUMVAL(F(5)) ON SIZE ERROR
                 DISPLAY "SIZE 5 " CNT ADD 1 TO BAD END-COMPUTE
             MOVE F(6) TO TXT
             PERFORM VARYING N FROM 1 BY 1 UNTIL N > 3
               IF F(N + 6) NOT = SPACES
                 COMPUTE OC(N) = FUNCTION NUMVAL(F(N + 6)) ON SIZE ERROR
                   DISPLAY "SIZE OC " CNT ADD 1 TO BAD END-COMPUTE
               END-IF
             END-PERFORM
             WRITE SQ-REC FROM REC
             IF FS-S NOT = "00" DISPLAY "SEQ " FS-S ADD 1 TO BAD END-IF
             MOVE CNT TO IX-KEY MOVE REC TO IX-REC(5:)
             WRITE IX-REC
             IF FS-I NOT = "00" DISPLAY "IDX " FS-I ADD 1 TO BAD END-IF
             MOVE CNT TO RL-NO
             WRITE RL-REC FROM REC
             IF FS-R NOT = "00" DISPLAY "REL " FS-R ADD 1 TO BAD END-IF
           END-PERFORM
           CLOSE CSV SQ IX RL
           OPEN INPUT SQ IX RL
           PERFORM VARYING RL-NO FROM 1 BY 1 UNTIL RL-NO > CNT
             READ SQ INTO REC
             IF FS-S NOT = "00" DISPLAY "SEQ " FS-S ADD 1 TO BAD END-IF
             IF ZON NOT NUMERIC OR LEAD NOT NUMERIC OR PACK NOT NUMERIC
                OR OC(1) NOT NUMERIC OR OC(2) NOT NUMERIC
               DISPLAY "CLASS " RL-NO ADD 1 TO BAD END-IF
             DISPLAY ZON " " LEAD " " PACK " " BIN " " B5 " " TXT " "
                 OC(1) " " OC(2) " " OC(3)
             READ RL
             IF FS-R NOT = "00" OR RL-REC NOT = REC
               DISPLAY "REL " RL-NO ADD 1 TO BAD END-IF
             MOVE RL-NO TO IX-KEY
             READ IX KEY IX-KEY
             IF FS-I NOT = "00" OR IX-REC(5:) NOT = REC
               DISPLAY "IDX " RL-NO ADD 1 TO BAD END-IF
           END-PERFORM
           CLOSE SQ IX RL
           DISPLAY "RECORDS " CNT " BAD " BAD
           STOP RUN.
)COB";

// Gives each test a scratch folder and keeps the registry inside it, so what one test stores there
// does not reach the next. Both tests follow the same path: describe columns and rules to a
// GenJob, save, generate, then let a program written in another language read the data file and
// compare its printed text.
class Oracle : public ::testing::Test {
  protected:
    void SetUp() override { plat::registry_set_folder(dir / "registry"); }
    // gtest calls this before the fixture's members are destroyed, so the registry leaves the
    // scratch folder while dir still exists. It also replaces the folder the first test sets last,
    // which is one of its own and not this one.
    void TearDown() override { plat::registry_set_folder(""); }
    Scratch dir;
};

// Runs a command through the shell and returns what it wrote to standard output. Standard error is
// included only if the command itself says 2>&1. The exit status is dropped and a failed popen
// gives an empty string, so callers can judge by the text alone.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    // Waits for the command to end, so files it writes are complete when run returns.
    pclose(p);
    return out;
}

// Generates six data files, one for each system kind with and without quotation, and has a single
// Python run check them all. The rules are chosen so that values cross a month, a year or a sign,
// or stop just short of the limits 1970-01-01 and 2038-01-19, where a step too far must lead back
// to the start value.
TEST_F(Oracle, CsvAndDatetimeReadEveryKindBack) {
    // The shell's command -v prints the path of a program it finds and nothing otherwise, so empty
    // output means there is no interpreter and the test is skipped, not failed.
    if (run("command -v python3").empty()) GTEST_SKIP() << "python3 is not at hand";
    const std::string script = dir / "oracle.py";
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before Python opens it.
    std::ofstream(script) << kOracle;
    // Sixty records hold whole passes of each column that starts again: 12 values for the signed
    // number, 10 for the letters and the first date, 6 for the six-digit date, 4 for the falling
    // date and 3 for the time and both stamps. The first column does not come round; its last
    // value is 1 + 59 * 7 = 414. The script's "ok" lines below carry this count too.
    constexpr int kRecords = 60;
    // Python reads the data files only after the loop, so each run's folder is held here until the
    // test ends. The unique_ptr also keeps each Scratch at its address while the vector grows.
    std::vector<std::unique_ptr<Scratch>> folders;
    std::string args, samples;
    for (int kind : {1, 2, 3}) {
        for (int quotation : {0, 1}) {
            folders.push_back(std::make_unique<Scratch>());
            Scratch& d = *folders.back();
            // Moves the registry to this run's folder before the job is built, so settings kept by
            // one combination cannot influence the next.
            plat::registry_set_folder(d / "registry");
            GenJob job(d, kind);
            // The Python script finds the columns by position, not by name, so this list, the
            // rules below and cols in the script must stay in the same order.
            ClColMain& ctx = job.edit({
                {1, "NUM", "", 4, 0, 5, 5, 0},      {2, "ABC", "", 1, 0, 2, 2, 0},
                {3, "INIT", "", 1, 0, 4, 4, 0},     {4, "DATE", "", 28, 0, 8, 8, 0},
                {5, "DATE6", "", 28, 0, 6, 6, 0},   {6, "DOWN", "", 28, 0, 8, 8, 0},
                {7, "TIME", "", 31, 0, 6, 6, 0},    {8, "STAMP", "", 32, 0, 19, 15, 0},
                {9, "STAMPD", "", 32, 0, 19, 15, 0}, {10, "SIGNED", "", 4, 1, 6, 4, 2},
            });
            // Format, start, end and increment for the column at the same index. The stamp from
            // 03:14:00 with step 3 gives 00, 03 and 06; 09 lies past the end at 07, so the next
            // record is back at 00. The time rule gives 50, 54 and 58, and the step over midnight
            // also leads back to 50. For the last rule a start of -1.5 has to appear in the file
            // as -01.50, since the script compares the text as well as the value.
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
                // The null row stands for the column without a rule. It is given the initial value
                // instead, and the script expects its field to be empty in each record.
                if (!rules[k].format) {
                    // SetInitialValue takes no column, so the column has to be made current first.
                    // The index counts from zero: 2 is the column numbered 3.
                    ctx.SetCurrentColumn(k);
                    ASSERT_EQ(ctx.SetInitialValue(true), 0);
                    continue;
                }
                // Success is 1 here but 0 for save and run below, so the three checks cannot share
                // one expected value.
                ASSERT_EQ(job.set(k, rules[k]), 1) << rules[k].format << " " << rules[k].start;
            }
            ASSERT_EQ(job.save(quotation), 0);
            ASSERT_EQ(job.run(kRecords), 0);
            // The script takes its arguments in groups of four, in this order. The single quotes
            // keep a path with blanks together in the shell; a path that itself held a single
            // quote would break the command.
            args += " '" + job.f.data_path + "' " + std::to_string(kind) + " " + std::to_string(quotation) + " " +
                    std::to_string(kRecords);
            // Keeps the start of each file for the failure message, since the script's own message
            // shows only the row or field it stopped at.
            samples += job.data().substr(0, 200);
        }
    }
    // In this zone, nine hours ahead of UTC, second zero of the Unix clock is 1970-01-01 09:00:00,
    // the lowest stamp the script accepts. Redirecting standard error brings the traceback of a
    // failed assertion into the compared text. The script ends at that assertion, so the files
    // after it print no "ok" line.
    const std::string out = run("TZ=Asia/Tokyo python3 '" + script + "'" + args + " 2>&1");
    std::string expected;
    // One line per file: three kinds times two quotations.
    for (int i = 0; i < 6; ++i) expected += "ok 60\n";
    EXPECT_EQ(out, expected) << samples;
}

// Compiles the COBOL program, runs it on six generated records and compares what it shows. The
// fields are shown as read back from the sequential file, after passing through the items of REC,
// so a lost sign, a shifted decimal point or a cut digit would change the text.
TEST_F(Oracle, CobolTakesEveryNumberIntoItsItem) {
    if (run("command -v cobc").empty()) GTEST_SKIP() << "cobc is not at hand";
    GenJob job(dir);
    // The order is that of F(1) to F(9) in the program. For the numeric items the last two numbers
    // are the digits and decimals of the picture: S9(7)V99 gives 9 and 2. The sixth column is the
    // one field the program does not test as a number, and the last three fill the OCCURS table.
    job.edit({{1, "ZON", "", 4, 1, 6, 5, 0},
              {2, "LEAD", "", 4, 1, 7, 5, 2},
              {3, "PACK", "", 13, 1, 10, 9, 2},
              {4, "BIN", "", 15, 1, 5, 4, 0},
              {5, "B5", "", 15, 1, 10, 9, 0},
              {6, "TXT", "", 1, 0, 6, 6, 0},
              {7, "OC1", "", 4, 0, 2, 2, 0},
              {8, "OC2", "", 4, 0, 2, 2, 0},
              {9, "OC3", "", 4, 0, 2, 2, 0}});
    // One rule per column, by index. The 0 at the end of the 01 to 03 rule makes it run out after
    // its last value; rules without that member start again, as 98, 99, 98 shows in the expected
    // text.
    const Rule rules[] = {
        {"%5D", "-3", "+3", "+1"},                         // the sign turns positive at zero
        {"%3.2D", "+0.02", "-0.02", "-0.01"},              // and negative
        {"%7.2D", "+9999999.97", "+9999999.99", "+0.01"},  // the largest value, then the start
        {"%4D", "+2", "-2", "-1"},
        {"%9D", "+999999998", "+999999999", "+1"},
        {"%5S", "AAAAY", "AAABB", "1"},
        {"%2U", "98", "99", "1"},
        {"%2U", "01", "03", "1", 0},  // then empty: the item keeps zero
        {"%2U", "10", "00", "-5"},
    };
    for (int k = 0; k < 9; ++k) ASSERT_EQ(job.set(k, rules[k]), 1) << rules[k].format;
    // The program splits a line at each comma and does not strip quotation marks, so this file has
    // to be saved without quotation.
    ASSERT_EQ(job.save(), 0);
    // Six records go past the end of each rule but the first. LEAD and BIN have five values each,
    // so only the sixth record shows them back at their start, while ZON is still rising at +2.
    ASSERT_EQ(job.run(6), 0);

    const std::string program = dir / "roadchk";
    std::ofstream(program + ".cob") << kCobolOracle;
    // The exit status is not available, so the check below takes any compiler output, warnings
    // included, as a failed build.
    const std::string built = run("cobc -x -o '" + program + "' '" + program + ".cob' 2>&1");
    ASSERT_TRUE(built.empty()) << built;
    // The program accepts its arguments in this order: first the data file, then the folder in
    // which it creates out.seq, out.idx and out.rel.
    const std::string out =
        run("'" + program + "' '" + job.f.data_path + "' '" + dir.path() + "' 2>&1");
    // The two blanks after the letters are the unused sixth character of TXT and the separator. In
    // records 4 to 6 the second table item is 00: its field is empty, the program skips it, and
    // the zero from INITIALIZE stays. BAD 0000 means that no field was refused, no checked write
    // or read reported an error, and the indexed and relative copies matched the sequential one.
    EXPECT_EQ(out,
              "-00003 +000.02 +9999999.97 +0002 +0999999998 AAAAY  98 01 10\n"
              "-00002 +000.01 +9999999.98 +0001 +0999999999 AAAAZ  99 02 05\n"
              "-00001 +000.00 +9999999.99 +0000 +0999999998 AAABA  98 03 00\n"
              "+00000 -000.01 +9999999.97 -0001 +0999999999 AAABB  99 00 10\n"
              "+00001 -000.02 +9999999.98 -0002 +0999999998 AAAAY  98 00 05\n"
              "+00002 +000.02 +9999999.99 +0002 +0999999999 AAAAZ  99 00 00\n"
              "RECORDS 0006 BAD 0000\n")
        << job.data();
}

}  // namespace
}  // namespace testfill
