// The syntax pass end to end on small marked sources: the token stream
// written for the main constructs (golden streams), program nesting,
// literal upper-casing, syntax errors and the status codes of PASS2.
#include <cstdio>
#include <sstream>
#include <vector>

#include "pass2_fixture.h"

namespace pass2::testing {
namespace {

// A count of zero gives an empty string.
std::string Repeat(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}

// Compares the complete stream, from the header line to the closing line, where most other tests
// look at parts. A line mark such as [l 3 3] stands on the first token of a new work-file line, so
// the marks run 2, 3, 5, 6. A OF B becomes one entry with two names, and the open program is
// closed by [736] and [729] at the end of the input.
TEST_F(Pass2Test, SmallProgramGivesItsGoldenStream) {
    Pass2Result r = Run(Program(" MOVE A OF B TO C . "));
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.tokens,
              "->  2  1  \"PROG.CBL\"  1  \"\"  1\n"
              "[724 [l 2 2]]\n[425]\n[355]\n[729]\n[727]\n[515]\n[729]\n[726 {PROG}]\n[729]\n"
              "[724 [l 3 3]]\n[327]\n[355]\n[729]\n[725]\n[629]\n[557]\n[729]\n"
              "[724 [l 5 5]]\n[510]\n[355]\n[729]\n"
              "[466 [l 6 6]]\n[-3{ {A}  {B} }]\n[605]\n[-3{ {C} }]\n[729]\n"
              "[736]\n[729]\n"
              "end of parsing\n");
}

// One row of the statement table: the text goes to Program as the procedure, and the expected
// lines leave out the division header before it and the end of the program after it.
struct GoldenCase {
    const char* what;
    const char* procedure;
    const char* expected;  // token lines of the procedure text
};

// Each statement is run in a program of its own, and the lines it adds to the stream are cut out
// and compared whole. Simple conditions show the nesting: IF A = 1 opens with [-12], each operand
// stands between two [-10] and two [-11], the relation [693] lies between them, and [-13] closes
// the unit.
TEST_F(Pass2Test, StatementsGiveTheirGoldenStreams) {
    const GoldenCase cases[] = {
        {"IF with THEN, ELSE and END-IF: two End-e markers, THEN and END-IF hidden",
         " IF A = 1 THEN MOVE 1 TO B ELSE MOVE 2 TO B END-IF . ",
         "[426 [l 6 6]]\n[-12]\n[-10]\n[-10]\n[-3{ {A} }]\n[-11]\n[-11]\n[693]\n[-10]\n[-10]\n"
         "[687 {1}]\n[-11]\n[-11]\n[-13]\n[466]\n[687 {1}]\n[605]\n[-3{ {B} }]\n"
         "[733]\n[362]\n[466]\n[687 {2}]\n[605]\n[-3{ {B} }]\n[733]\n[729]\n"},
        {"conditional phrase ends with End-e; END-ADD kept",
         " ADD 1 TO A ON SIZE ERROR DISPLAY 'X' NOT SIZE ERROR CONTINUE END-ADD . ",
         "[260 [l 6 6]]\n[687 {1}]\n[605]\n[-3{ {A} }]\n[708]\n[353]\n[688 {'X'}]\n[733]\n"
         "[709]\n[318]\n[733]\n[367]\n[729]\n"},
        {"intrinsic functions, fixed and own names",
         " COMPUTE A = FUNCTION LENGTH ( B ) + FUNCTION MAX ( 1 2 ) . ",
         "[307 [l 6 6]]\n[-3{ {A} }]\n[693]\n[-16{FUNCTION LENGTH}]\n[720]\n[-3{ {B} }]\n"
         "[723]\n[715]\n[-16{FUNCTION MAX}]\n[720]\n[687 {1}]\n[687 {2}]\n[723]\n[729]\n"},
        {"READ with AT END folded into END and NOT AT END",
         " READ F NEXT RECORD AT END MOVE 1 TO A NOT AT END CONTINUE END-READ . ",
         "[521 [l 6 6]]\n[-3{ {F} }]\n[474]\n[524]\n[365]\n[466]\n[687 {1}]\n[605]\n"
         "[-3{ {A} }]\n[733]\n[713]\n[318]\n[733]\n[377]\n[729]\n"},
        {"EVALUATE: subjects and objects in units, noise words dropped",
         " EVALUATE A ALSO TRUE WHEN 1 THRU 5 ALSO B IS GREATER THAN 2 CONTINUE "
         "WHEN OTHER CONTINUE END-EVALUATE . ",
         "[394 [l 6 6]]\n[-12]\n[-10]\n[-10]\n[-10]\n[-3{ {A} }]\n[-11]\n[-11]\n[-11]\n[-13]\n"
         "[270]\n[-12]\n[-12]\n[612]\n[-13]\n[-13]\n"
         "[625]\n[-12]\n[-10]\n[-10]\n[687 {1}]\n[-11]\n[-11]\n[602]\n[-10]\n[-10]\n"
         "[687 {5}]\n[-11]\n[-11]\n[-13]\n[270]\n[-12]\n[-10]\n[-10]\n[-3{ {B} }]\n[-11]\n"
         "[-11]\n[694]\n[-10]\n[-10]\n[687 {2}]\n[-11]\n[-11]\n[-13]\n[318]\n[733]\n"
         "[625]\n[656]\n[318]\n[733]\n[372]\n[729]\n"},
        {"EXEC SQL: the statement's text becomes SQL tokens",
         " EXEC SQL { Exec-sql \"53454C454354204120494E544F203A422046524F4D2054\" } END-EXEC . ",
         "[683 [l 6 6]]\n[682]\n[561]\n[726 {A}]\n[438]\n[731]\n[726 {B}]\n[414]\n[726 {T}]\n"
         "[684]\n[729]\n"},
        {"PERFORM VARYING: each UNTIL condition in a unit after its keyword",
         " PERFORM WITH TEST AFTER VARYING I FROM 1 BY 1 UNTIL I > 3 "
         "AFTER J FROM 2 BY 1 UNTIL J = 2 CONTINUE END-PERFORM . ",
         "[499 [l 6 6]]\n[626]\n[599]\n[262]\n[624]\n[-3{ {I} }]\n[414]\n[687 {1}]\n[289]\n"
         "[687 {1}]\n[617]\n[-12]\n[-10]\n[-10]\n[-3{ {I} }]\n[-11]\n[-11]\n[694]\n[-10]\n"
         "[-10]\n[687 {3}]\n[-11]\n[-11]\n[-13]\n[262]\n[-3{ {J} }]\n[414]\n[687 {2}]\n"
         "[289]\n[687 {1}]\n[617]\n[-12]\n[-10]\n[-10]\n[-3{ {J} }]\n[-11]\n[-11]\n[693]\n"
         "[-10]\n[-10]\n[687 {2}]\n[-11]\n[-11]\n[-13]\n[318]\n[375]\n[729]\n"},
        {"START: a Start-for token opens the KEY phrase, the relation words stay",
         " START F KEY IS GREATER THAN OR EQUAL TO K OF R INVALID KEY CONTINUE END-START . ",
         "[579 [l 6 6]]\n[-3{ {F} }]\n[685]\n[445]\n[440]\n[694]\n[636]\n[490]\n[693]\n[605]\n"
         "[-3{ {K}  {R} }]\n[439]\n[318]\n[733]\n[382]\n[729]\n"},
        {"GO TO DEPENDING ON with a subscripted identifier",
         " GO TO P1 P2 OF S1 DEPENDING ON N ( I + 1 ) . GO TO . ",
         "[420 [l 6 6]]\n[605]\n[-3{ {P1} }]\n[-3{ {P2}  {S1} }]\n[343]\n[487]\n[-3{ {N} }]\n"
         "[720]\n[-3{ {I} }]\n[715]\n[687 {1}]\n[723]\n[729]\n[420]\n[605]\n[729]\n"},
        {"PERFORM n TIMES, out of line and in line",
         " PERFORM P1 THRU P2 N TIMES PERFORM 3 TIMES CONTINUE END-PERFORM . ",
         "[499 [l 6 6]]\n[-3{ {P1} }]\n[602]\n[-3{ {P2} }]\n[-3{ {N} }]\n[604]\n[499]\n"
         "[687 {3}]\n[604]\n[318]\n[375]\n[729]\n"},
        {"MOVE, arithmetic and COMPUTE keep their words as written",
         " MOVE -1 TO A ( I ) B ( 1 : 2 ) DIVIDE A INTO B GIVING C ROUNDED REMAINDER D "
         "ADD CORRESPONDING E TO F ROUNDED COMPUTE X ROUNDED = - Y * ( A + 1 ) ** 2 . ",
         "[466 [l 6 6]]\n[687 {-1}]\n[605]\n[-3{ {A} }]\n[720]\n[-3{ {I} }]\n[723]\n[-3{ {B} }]\n"
         "[720]\n[687 {1}]\n[731]\n[687 {2}]\n[723]\n[354]\n[-3{ {A} }]\n[438]\n[-3{ {B} }]\n"
         "[418]\n[-3{ {C} }]\n[551]\n[533]\n[-3{ {D} }]\n[260]\n[322]\n[-3{ {E} }]\n[605]\n"
         "[-3{ {F} }]\n[551]\n[307]\n[-3{ {X} }]\n[551]\n[693]\n[716]\n[-3{ {Y} }]\n[717]\n"
         "[720]\n[-3{ {A} }]\n[715]\n[687 {1}]\n[723]\n[719]\n[687 {2}]\n[729]\n"},
        {"file statements with their phrases",
         " OPEN INPUT F1 F2 OUTPUT F3 WITH NO REWIND READ F1 NEXT RECORD INTO A AT END CONTINUE "
         "END-READ WRITE R FROM A AFTER ADVANCING 2 LINES CLOSE F1 REEL F2 WITH LOCK . ",
         "[488 [l 6 6]]\n[434]\n[-3{ {F1} }]\n[-3{ {F2} }]\n[493]\n[-3{ {F3} }]\n[626]\n[475]\n"
         "[546]\n[521]\n[-3{ {F1} }]\n[474]\n[524]\n[438]\n[-3{ {A} }]\n[365]\n[318]\n[733]\n"
         "[377]\n[630]\n[-3{ {R} }]\n[414]\n[-3{ {A} }]\n[262]\n[261]\n[687 {2}]\n[454]\n[298]\n"
         "[-3{ {F1} }]\n[528]\n[-3{ {F2} }]\n[626]\n[456]\n[729]\n"},
        {"STRING, UNSTRING and INSPECT",
         " STRING A DELIMITED BY SIZE 'X' B DELIMITED ',' INTO C WITH POINTER P "
         "UNSTRING C DELIMITED BY ALL ' ' OR ',' INTO D DELIMITER IN E COUNT IN F G "
         "WITH POINTER P TALLYING IN T "
         "INSPECT C TALLYING N FOR ALL 'A' BEFORE INITIAL 'B' REPLACING CHARACTERS BY ZERO . ",
         "[583 [l 6 6]]\n[-3{ {A} }]\n[341]\n[289]\n[572]\n[688 {'X'}]\n[-3{ {B} }]\n[341]\n"
         "[688 {','}]\n[438]\n[-3{ {C} }]\n[626]\n[504]\n[-3{ {P} }]\n[616]\n[-3{ {C} }]\n[341]\n"
         "[289]\n[263]\n[688 {' '}]\n[490]\n[688 {','}]\n[438]\n[-3{ {D} }]\n[342]\n[427]\n"
         "[-3{ {E} }]\n[323]\n[427]\n[-3{ {F} }]\n[-3{ {G} }]\n[626]\n[504]\n[-3{ {P} }]\n[595]\n"
         "[427]\n[-3{ {T} }]\n[436]\n[-3{ {C} }]\n[595]\n[-3{ {N} }]\n[411]\n[263]\n[688 {'A'}]\n"
         "[281]\n[431]\n[688 {'B'}]\n[537]\n[296]\n[289]\n[632]\n[729]\n"},
        {"ACCEPT of a communication description's COUNT, with and without MESSAGE",
         " ACCEPT CD1 COUNT ACCEPT CD1 MESSAGE COUNT ACCEPT A . ",
         "[257 [l 6 6]]\n[-3{ {CD1} }]\n[323]\n[257]\n[-3{ {CD1} }]\n[459]\n[323]\n[257]\n"
         "[-3{ {A} }]\n[729]\n"},
        {"CALL USING, SET, SEARCH ALL, ACCEPT and DISPLAY",
         " CALL 'SUB' USING BY CONTENT A BY REFERENCE B SET I J UP BY 1 SET SW TO ON OK TO TRUE "
         "SEARCH ALL T AT END CONTINUE WHEN K = 1 CONTINUE END-SEARCH "
         "ACCEPT D FROM DATE DISPLAY 'A' D UPON CONSOLE WITH NO ADVANCING . ",
         "[290 [l 6 6]]\n[688 {'SUB'}]\n[622]\n[289]\n[317]\n[-3{ {A} }]\n[289]\n[529]\n"
         "[-3{ {B} }]\n[570]\n[-3{ {I} }]\n[-3{ {J} }]\n[618]\n[289]\n[687 {1}]\n[570]\n"
         "[-3{ {SW} }]\n[605]\n[487]\n[-3{ {OK} }]\n[605]\n[612]\n[556]\n[263]\n[-3{ {T} }]\n"
         "[365]\n[318]\n[733]\n[625]\n[-12]\n[-10]\n[-10]\n[-3{ {K} }]\n[-11]\n[-11]\n[693]\n"
         "[-10]\n[-10]\n[687 {1}]\n[-11]\n[-11]\n[-13]\n[318]\n[733]\n[381]\n[257]\n[-3{ {D} }]\n"
         "[414]\n[328]\n[353]\n[688 {'A'}]\n[-3{ {D} }]\n[619]\n[726 {CONSOLE}]\n[626]\n[475]\n"
         "[261]\n[729]\n"},
        {"SORT with keys and procedures; a subscripted count of TIMES",
         " SORT SF ON ASCENDING KEY K1 WITH DUPLICATES IN ORDER INPUT PROCEDURE P1 THRU P2 "
         "GIVING F2 PERFORM T ( 1 ) TIMES GOBACK END-PERFORM . ",
         "[573 [l 6 6]]\n[-3{ {SF} }]\n[487]\n[277]\n[445]\n[-3{ {K1} }]\n[626]\n[358]\n[427]\n"
         "[491]\n[434]\n[510]\n[-3{ {P1} }]\n[602]\n[-3{ {P2} }]\n[418]\n[-3{ {F2} }]\n[499]\n"
         "[-3{ {T} }]\n[720]\n[687 {1}]\n[723]\n[604]\n[421]\n[375]\n[729]\n"},
        {"SEARCH: WHEN ... NEXT SENTENCE is one phrase with its condition after WHEN",
         " SEARCH T VARYING I WHEN K = 1 NEXT SENTENCE WHEN K = 2 CONTINUE . ",
         "[556 [l 6 6]]\n[-3{ {T} }]\n[624]\n[-3{ {I} }]\n[625]\n[-12]\n[-10]\n[-10]\n[-3{ {K} }]\n"
         "[-11]\n[-11]\n[693]\n[-10]\n[-10]\n[687 {1}]\n[-11]\n[-11]\n[-13]\n[474]\n[565]\n[625]\n"
         "[-12]\n[-10]\n[-10]\n[-3{ {K} }]\n[-11]\n[-11]\n[693]\n[-10]\n[-10]\n[687 {2}]\n[-11]\n"
         "[-11]\n[-13]\n[318]\n[733]\n[729]\n"},
        {"USE and the report statements",
         " USE GLOBAL AFTER STANDARD EXCEPTION PROCEDURE ON INPUT F1 . "
         "USE FOR DEBUGGING ON ALL REFERENCES OF X P1 . "
         "INITIATE R1 R2 GENERATE D1 SUPPRESS PRINTING TERMINATE R1 . ",
         "[621 [l 6 6]]\n[419]\n[262]\n[578]\n[397]\n[510]\n[487]\n[434]\n[-3{ {F1} }]\n[729]\n"
         "[621]\n[411]\n[337]\n[487]\n[263]\n[530]\n[484]\n[-3{ {X} }]\n[-3{ {P1} }]\n[729]\n"
         "[433]\n[-3{ {R1} }]\n[-3{ {R2} }]\n[416]\n[-3{ {D1} }]\n[591]\n[508]\n[598]\n"
         "[-3{ {R1} }]\n[729]\n"},
        {"communication statements: NO DATA and WITH DATA end with End-e",
         " RECEIVE CD1 MESSAGE INTO X NO DATA MOVE 1 TO A WITH DATA CONTINUE END-RECEIVE "
         "SEND CD2 FROM X WITH EMI AFTER ADVANCING 2 LINES ENABLE INPUT TERMINAL CD1 WITH KEY 'K' "
         "PURGE CD2 . ",
         "[523 [l 6 6]]\n[-3{ {CD1} }]\n[459]\n[438]\n[-3{ {X} }]\n[475]\n[327]\n[466]\n[687 {1}]\n"
         "[605]\n[-3{ {A} }]\n[733]\n[626]\n[327]\n[318]\n[733]\n[378]\n[564]\n[-3{ {CD2} }]\n"
         "[414]\n[-3{ {X} }]\n[626]\n[363]\n[262]\n[261]\n[687 {2}]\n[454]\n[364]\n[434]\n"
         "[597]\n[-3{ {CD1} }]\n[626]\n[445]\n[688 {'K'}]\n[516]\n[-3{ {CD2} }]\n[729]\n"},
        {"ENTRY with and without USING", " ENTRY 'E1' USING A B ( 1 ) ENTRY 'E2' . ",
         "[388 [l 6 6]]\n[688 {'E1'}]\n[622]\n[-3{ {A} }]\n[-3{ {B} }]\n[720]\n[687 {1}]\n"
         "[723]\n[388]\n[688 {'E2'}]\n[729]\n"},
        {"screen positions of DISPLAY and ACCEPT: AT, LINE and COLUMN",
         " DISPLAY 'X' LINE 1 COLUMN 1 DISPLAY 'X' AT 0101 ACCEPT A AT LINE L COLUMN 10 . ",
         "[353 [l 6 6]]\n[688 {'X'}]\n[454]\n[687 {1}]\n[302]\n[687 {1}]\n[353]\n[688 {'X'}]\n"
         "[279]\n[687 {0101}]\n[257]\n[-3{ {A} }]\n[279]\n[454]\n[-3{ {L} }]\n[302]\n"
         "[687 {10}]\n[729]\n"},
        {"TRANSFORM with and without CHARACTERS",
         " TRANSFORM A FROM 'AB' TO 'XY' TRANSFORM A CHARACTERS FROM B TO C . ",
         "[611 [l 6 6]]\n[-3{ {A} }]\n[414]\n[688 {'AB'}]\n[605]\n[688 {'XY'}]\n[611]\n"
         "[-3{ {A} }]\n[296]\n[414]\n[-3{ {B} }]\n[605]\n[-3{ {C} }]\n[729]\n"},
        {"lines of a statement over three source lines", " MOVE A \n TO \n B . ",
         "[466 [l 6 6]]\n[-3{ {A} }]\n[605 [l 7 7]]\n[-3{ {B} } [l 8 8]]\n[729]\n"},
    };
    for (const auto& c : cases) {
        Pass2Result r = Run(Program(c.procedure));
        EXPECT_EQ(r.status, 0u) << c.what << "\n" << r.tokens;
        // These lines end the PROCEDURE DIVISION header. The first match is the right one, because
        // the headers before it have another token in place of [510].
        const std::string head = "[510]\n[355]\n[729]\n";
        size_t at = r.tokens.find(head);
        // Must stop the test here: adding to npos would wrap around and cut the stream at a
        // meaningless place.
        ASSERT_NE(at, std::string::npos) << c.what;
        std::string body = r.tokens.substr(at + head.size());
        // No row closes its program, so the pass adds the closing pair itself in each run.
        const std::string tail = "[736]\n[729]\nend of parsing\n";
        // Keeps the unsigned subtraction below from wrapping when the stream is shorter than the
        // expected end.
        ASSERT_GE(body.size(), tail.size());
        EXPECT_EQ(body.substr(body.size() - tail.size()), tail) << c.what;
        EXPECT_EQ(body.substr(0, body.size() - tail.size()), c.expected) << c.what;
    }
}

// The same shape, IF and a name, is written differently according to what the name was declared
// as. OK, SW-OFF and PRINTER-X each make a whole condition, so only [-12] and [-13] surround them.
// In IF A DIGITS the operand A gets its own [-10] and [-11], and the class name follows as part of
// a test between [-8] and [-9].
TEST_F(Pass2Test, DeclaredNamesDecideHowConditionsAreRead) {
    const std::string source =
        " \n {file  \"P\" 1 }  {Div-h} IDENTIFICATION DIVISION . {Par-h} PROGRAM-ID . P . \n"
        " {Div-h} ENVIRONMENT DIVISION . {Sec-h} CONFIGURATION SECTION . {Par-h} SPECIAL-NAMES . "
        "CLASS DIGITS IS '0' THRU '9' SWITCH-1 ON STATUS IS SW-ON OFF SW-OFF "
        "SYSOUT IS PRINTER-X N-A-T-I-V-E IS NATIVE . \n"
        " {Div-h} DATA DIVISION . {Sec-h} WORKING-STORAGE SECTION . \n"
        " 01 A PIC { Pic X } . 88 OK VALUE 'Y' . \n"
        " {Div-h} PROCEDURE DIVISION . \n IF OK CONTINUE . IF A DIGITS CONTINUE . "
        "IF SW-OFF CONTINUE . IF PRINTER-X CONTINUE . \n";
    Pass2Result r = Run(source);
    EXPECT_EQ(r.status, 0u) << r.tokens;
    // The class name is written as a name.
    EXPECT_NE(r.tokens.find("[297]\n[-3{ {DIGITS} }]\n[440]\n[688 {'0'}]"), std::string::npos)
        << r.tokens;
    // A condition name is a whole condition: no expression markers.
    EXPECT_NE(r.tokens.find("[426 [l 7 7]]\n[-12]\n[-3{ {OK} }]\n[-13]\n[318]"), std::string::npos)
        << r.tokens;
    // So is a switch-status name.
    EXPECT_NE(r.tokens.find("[426]\n[-12]\n[-3{ {SW-OFF} }]\n[-13]\n[318]"), std::string::npos)
        << r.tokens;
    // So is a mnemonic name; an alphabet's name IS a reserved word is no declaration.
    EXPECT_NE(r.tokens.find("[426]\n[-12]\n[-3{ {PRINTER-X} }]\n[-13]\n[318]"), std::string::npos)
        << r.tokens;
    // In the declaring paragraph both SYSOUT and PRINTER-X are plain names, [726]; only the use of
    // PRINTER-X in the condition above is a data reference, [-3].
    EXPECT_NE(r.tokens.find(
                  "[726 {SYSOUT}]\n[440]\n[726 {PRINTER-X}]\n[726 {N-A-T-I-V-E}]\n[440]\n[472]"),
              std::string::npos)
        << r.tokens;
    // A class name after an operand is a class test.
    EXPECT_NE(r.tokens.find("[426]\n[-12]\n[-8]\n[-10]\n[-3{ {A} }]\n[-11]\n[-3{ {DIGITS} }]\n"
                            "[-9]\n[-13]\n[318]"),
              std::string::npos)
        << r.tokens;
}

// A program with the given file-control entries.
std::string WithFileControl(const std::string& entries) {
    return " \n {file  \"P\" 1 }  {Div-h} IDENTIFICATION DIVISION . {Par-h} PROGRAM-ID . P . \n"
           " {Div-h} ENVIRONMENT DIVISION . {Sec-h} INPUT-OUTPUT SECTION . {Par-h} FILE-CONTROL . "
           "\n" +
           entries + " \n {Div-h} PROCEDURE DIVISION . \n STOP RUN . \n";
}

// Checks which names in the file-control and I-O-control paragraphs become data references, [-3],
// and which stay plain names, [726]. Five accepted sources cover the clauses, and a list of
// malformed ones follows.
TEST_F(Pass2Test, FileControlEntriesNameTheirKeysAndStatus) {
    Pass2Result r = Run(WithFileControl(
        " SELECT OPTIONAL F ASSIGN TO DISK-1 'f.dat' ORGANIZATION IS INDEXED ACCESS MODE IS "
        "DYNAMIC RECORD KEY IS K ALTERNATE RECORD KEY IS K2 OF R WITH DUPLICATES FILE STATUS IS "
        "FS RESERVE 2 AREAS . SELECT G ASSIGN TO X ORGANIZATION RELATIVE RELATIVE R1 . "));
    EXPECT_EQ(r.status, 0u) << r.tokens;
    // The file name F and the assignment name DISK-1 stay plain. The record key, the alternate key
    // and the status name are data references, and K2 OF R keeps its qualifier in the same entry.
    EXPECT_NE(r.tokens.find("[561 [l 4 4]]\n[489]\n[726 {F}]\n[278]\n[605]\n[726 {DISK-1}]\n"
                            "[688 {'f.dat'}]\n[492]\n[440]\n[429]\n[258]\n[460]\n[440]\n[359]\n"
                            "[524]\n[445]\n[440]\n[-3{ {K} }]\n[272]\n[524]\n[445]\n[440]\n"
                            "[-3{ {K2}  {R} }]\n[626]\n[358]\n[686]\n[580]\n[440]\n[-3{ {FS} }]\n"
                            "[542]\n[687 {2}]\n[276]\n[729]\n"),
              std::string::npos)
        << r.tokens;
    // RELATIVE stands twice in the source, first as the organization and then as the start of the
    // key clause, so [531] must come twice before R1.
    EXPECT_NE(r.tokens.find("[492]\n[531]\n[531]\n[-3{ {R1} }]\n[729]\n"), std::string::npos)
        << r.tokens;

    // I-O-CONTROL: SAME AREA names data references; the file after RERUN ON is
    // no switch-status name, so a condition naming it is a comparison.
    std::string io = WithFileControl(
        " SELECT F ASSIGN TO X . {Par-h} I-O-CONTROL . SAME RECORD AREA FOR F G "
        "RERUN ON F EVERY 100 RECORDS OF G MULTIPLE FILE TAPE CONTAINS F POSITION 2 . ");
    // Replaces the eight characters of STOP RUN and leaves the period behind them, which then ends
    // the IF sentence.
    io.replace(io.find("STOP RUN"), 8, "IF F CONTINUE");
    Pass2Result r2 = Run(io);
    EXPECT_EQ(r2.status, 0u) << r2.tokens;
    // F appears in both forms within one paragraph: as a data reference after SAME RECORD AREA
    // FOR, and as a plain name after RERUN ON and in the MULTIPLE FILE clause.
    EXPECT_NE(r2.tokens.find("[553]\n[524]\n[276]\n[411]\n[-3{ {F} }]\n[-3{ {G} }]\n[541]\n[487]\n"
                             "[726 {F}]\n[395]\n[687 {100}]\n[658]\n[484]\n[726 {G}]\n[468]\n"
                             "[686]\n[596]\n[316]\n[726 {F}]\n[505]\n[687 {2}]\n[729]\n"),
              std::string::npos)
        << r2.tokens;
    // The [-10] markers before F show an operand of an expression. Had RERUN ON declared F as a
    // switch-status name, [-3] would follow [-12] directly.
    EXPECT_NE(r2.tokens.find("[426 [l 6 6]]\n[-12]\n[-10]\n[-10]\n[-10]\n[-3{ {F} }]"),
              std::string::npos)
        << r2.tokens;

    // APPLY follows the other clauses in the same sentence; its names stay plain.
    Pass2Result r3 = Run(WithFileControl(
        " SELECT F ASSIGN TO X . {Par-h} I-O-CONTROL . SAME AREA F G APPLY WRITE-ONLY ON F G "
        "APPLY CORE-INDEX TO IX ON F . "));
    EXPECT_EQ(r3.status, 0u) << r3.tokens;
    // F and G come out as data references after SAME AREA and as plain names after APPLY, so the
    // form depends on the clause and not on the name.
    EXPECT_NE(r3.tokens.find("[553]\n[276]\n[-3{ {F} }]\n[-3{ {G} }]\n[275]\n[631]\n[487]\n"
                             "[726 {F}]\n[726 {G}]\n[275]\n[321]\n[605]\n[726 {IX}]\n[487]\n"
                             "[726 {F}]\n[729]\n"),
              std::string::npos)
        << r3.tokens;

    // ACTUAL KEY, NOMINAL KEY and PASSWORD name data references.
    Pass2Result r4 =
        Run(WithFileControl(" SELECT F ASSIGN TO X ACTUAL KEY IS A NOMINAL B PASSWORD IS C . "));
    EXPECT_EQ(r4.status, 0u) << r4.tokens;
    EXPECT_NE(r4.tokens.find("[259]\n[445]\n[440]\n[-3{ {A} }]\n[476]\n[-3{ {B} }]\n[498]\n[440]\n"
                             "[-3{ {C} }]\n[729]\n"),
              std::string::npos)
        << r4.tokens;

    // LOCK MODE, TRACK-LIMIT and the clauses of a transaction file are
    // written as they stand; their names stay plain.
    Pass2Result r5 = Run(WithFileControl(
        " SELECT F ASSIGN TO X LOCK MODE IS AUTOMATIC WITH LOCK ON MULTIPLE RECORDS "
        "LOCK MODE EXCLUSIVE TRACK-LIMIT IS 5 TRACKS TRACK-LIMIT 2 GROUP IS G DESTINATION-2 'D' "
        "PROCESSING MODE IS PM SELECTED FUNCTION SF UNIT CONTROL IS UC MESSAGE MODE MM "
        "END KEY IS EK SESSION CONTROL SC PROCESSING CONTROL IS PC . "));
    EXPECT_EQ(r5.status, 0u) << r5.tokens;
    // The second LOCK MODE has no IS, and neither has the second TRACK-LIMIT; the stream then
    // simply lacks [440], as no optional word is filled in.
    EXPECT_NE(r5.tokens.find("[456]\n[460]\n[440]\n[638]\n[626]\n[456]\n[487]\n[468]\n[658]\n"
                             "[456]\n[460]\n[643]\n[654]\n[440]\n[687 {5}]\n[655]\n[654]\n"
                             "[687 {2}]\n[423]\n[440]\n[726 {G}]\n[347]\n[688 {'D'}]\n"
                             "[513]\n[460]\n[440]\n[726 {PM}]\n[562]\n[415]\n[726 {SF}]\n"
                             "[614]\n[319]\n[440]\n[726 {UC}]\n[459]\n[460]\n[726 {MM}]\n"
                             "[365]\n[445]\n[440]\n[726 {EK}]\n[569]\n[319]\n[726 {SC}]\n"
                             "[513]\n[319]\n[440]\n[726 {PC}]\n[729]\n"),
              std::string::npos)
        << r5.tokens;

    // Each entry either lacks an operand, as RECORD KEY IS does, or has a word of the wrong kind
    // in its place: INDEXED is accepted above as an organization but not as an access mode.
    const char* bad[] = {
        " SELECT F RECORD KEY IS . ",
        " SELECT F ASSIGN TO . ",
        " SELECT F ACCESS MODE IS INDEXED . ",
        " SELECT F FILE STATUS 'X' . ",
        " SELECT F LOCK MODE IS RANDOM . ",
        " SELECT F LOCK MODE MANUAL WITH LOCK RECORDS . ",
        " SELECT F TRACK-LIMIT IS TRACKS . ",
        " SELECT F END KEY IS 5 . ",
        " SELECT F PROCESSING IS X . ",
    };
    for (const char* c : bad) {
        // The keep argument of 1 matters: without it a failed run leaves no stream, and the search
        // for the error text would find nothing.
        Pass2Result e = Run(WithFileControl(c), nullptr, 1);
        EXPECT_EQ(e.status, 3u) << c;
        EXPECT_NE(e.tokens.find("syntax error"), std::string::npos) << c;
    }
}

TEST_F(Pass2Test, CharacterTypeClauseBecomesOneToken) {
    Pass2Result r = Run(
        Program(" STOP RUN . ", " 01 A PIC { Pic X } CHARACTER \n TYPE IS MODE-1 CHARACTER B . "));
    EXPECT_EQ(r.status, 0u) << r.tokens;
    EXPECT_NE(r.tokens.find("[734 [l 4 5]]\n[440 [l 5 5]]\n"), std::string::npos) << r.tokens;
    EXPECT_NE(r.tokens.find("[295]\n[726 {B}]"), std::string::npos) << r.tokens;
}

// With ANALYZE=Proc the whole condition shrinks to the single marker [-15], although it holds AND,
// OR and a parenthesis. The statement after it, [466], follows at once, with none of the [-12] to
// [-13] units that the other tests see.
TEST_F(Pass2Test, ProcedureOnlyWritesOneMarkerPerCondition) {
    fs::path prof = Profile("ANALYZE=Proc\r\n");
    Pass2Result r = Run(Program(" IF A = 1 AND (B > 2 OR C) MOVE 1 TO B . "), &prof);
    EXPECT_EQ(r.status, 0u) << r.tokens;
    EXPECT_NE(r.tokens.find("[426 [l 6 6]]\n[-15]\n[466]\n"), std::string::npos) << r.tokens;
}

// One group of entries exercises the data clauses together, and the stream is searched for each
// clause in turn. The entry for E is also used by the procedure: since E has an OCCURS clause, its
// subscripted use opens with [-6], where undeclared names in the golden table have just [720] and
// [723] around the subscript.
TEST_F(Pass2Test, DataEntriesParseTheirClauses) {
    Pass2Result r = Run(
        Program(" IF E ( 1 ) = 1 CONTINUE . ",
                " 01 T . 05 E OCCURS 1 TO 9 TIMES DEPENDING ON N ASCENDING KEY IS K1 K2 \n"
                " DESCENDING IS K2 INDEXED BY I1 I2 . 10 K1 PIC { Pic 9 } SIGN IS LEADING SEPARATE "
                "CHARACTER . 10 K2 PIC { Pic X } JUST RIGHT SYNC LEFT BLANK WHEN ZERO VALUE IS 'A' "
                "THRU 'Z' 'a' . 66 R RENAMES K1 THRU K2 . 77 N PIC { Pic 99 } COMP-3 VALUE -1 IS "
                "GLOBAL . 88 NV VALUES ARE 1 2 THRU 5 . 01 U REDEFINES T USAGE IS INDEX . \n"));
    EXPECT_EQ(r.status, 0u) << r.tokens;
    // Each entry is written as read, in one unit.
    EXPECT_NE(r.tokens.find("[687 {05}]\n[726 {E}]\n[483]\n[687 {1}]\n[605]\n[687 {9}]\n[604]\n"
                            "[343]\n[487]\n[-3{ {N} }]\n[277]\n[445]\n[440]\n[-3{ {K1} }]\n"
                            "[-3{ {K2} }]\n[344 [l 5 5]]\n[440]\n[-3{ {K2} }]\n[429]\n[289]\n"
                            "[726 {I1}]\n[726 {I2}]\n[729]\n"),
              std::string::npos)
        << r.tokens;
    EXPECT_NE(r.tokens.find("[571]\n[440]\n[448]\n[566]\n[295]\n[729]\n"), std::string::npos)
        << r.tokens;
    EXPECT_NE(r.tokens.find("[535]\n[-3{ {K1} }]\n[602]\n[-3{ {K2} }]\n[729]\n"), std::string::npos)
        << r.tokens;
    // The redefined name T is a data reference although the level-01 name being declared, U, is a
    // plain one. INDEX is written as the keyword [428] after USAGE IS.
    EXPECT_NE(r.tokens.find("[527]\n[-3{ {T} }]\n[620]\n[440]\n[428]\n[729]\n"), std::string::npos)
        << r.tokens;
    // The OCCURS item is recorded as subscriptable: its subscript is a unit.
    EXPECT_NE(r.tokens.find("[-6]\n[-3{ {E} }]\n[-4]"), std::string::npos) << r.tokens;
}

// A nested program sees the records of its container's GLOBAL file (their
// condition names are written as such), and nothing else of that program:
// the file entry's GLOBAL goes to every record of the file and no further.
TEST_F(Pass2Test, RecordsOfAGlobalFileAreGlobalAndNothingAfterThem) {
    // The two flags say whether OK1 and OK2, declared in the outer program P, must be known as
    // condition names inside the nested program Q.
    const struct {
        const char* name;
        const char* file;
        bool ok1, ok2;
    } cases[] = {
        {"GLOBAL file with two records",
         " FD F GLOBAL . 01 R1 . 05 C1 PIC { Pic X } . 88 OK1 "
         "VALUE 'Y' . 01 R2 . 05 C2 PIC { Pic X } . 88 OK2 VALUE 'Y' . \n",
         true, true},
        {"plain file",
         " FD F . 01 R1 . 05 C1 PIC { Pic X } . 88 OK1 VALUE 'Y' . 01 R2 . 05 C2 "
         "PIC { Pic X } . 88 OK2 VALUE 'Y' . \n",
         false, false},
        {"GLOBAL file, then a plain one",
         " FD F GLOBAL . 01 R1 . 05 C1 PIC { Pic X } . 88 OK1 "
         "VALUE 'Y' . FD G . 01 R2 . 05 C2 PIC { Pic X } . 88 OK2 VALUE 'Y' . \n",
         true, false},
        {"GLOBAL file without records", " FD F GLOBAL . \n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Q declares nothing of its own, so whatever it knows of OK1, OK2 and OKW comes from P.
        // OKW belongs to a working-storage record without GLOBAL and must stay unknown in all four
        // cases. The case without records tests this most directly, because W is then the first
        // record after the GLOBAL file entry.
        const std::string marked =
            " \n {file  \"PROG.CBL\" 1 }  {Div-h} IDENTIFICATION DIVISION . {Par-h} PROGRAM-ID . "
            "P . \n {Div-h} DATA DIVISION . {Sec-h} FILE SECTION . \n" +
            std::string(c.file) +
            " {Sec-h} WORKING-STORAGE SECTION . 01 W PIC { Pic X } . 88 OKW VALUE 'Y' . \n"
            " {Div-h} PROCEDURE DIVISION . STOP RUN . \n {Div-h} IDENTIFICATION DIVISION . "
            "{Par-h} PROGRAM-ID . Q . \n {Div-h} PROCEDURE DIVISION . IF OK1 CONTINUE . IF OK2 "
            "CONTINUE . IF OKW CONTINUE . \n END PROGRAM Q . END PROGRAM P . \n";
        Pass2Result r = Run(marked, nullptr);
        EXPECT_EQ(r.status, 0u) << r.tokens;
        // The first element spells out its pair type so that the braces of the other two can
        // convert to it.
        for (const auto& [name, global] :
             {std::pair<std::string, bool>{"OK1", c.ok1}, {"OK2", c.ok2}, {"OKW", false}}) {
            // A condition name stands alone; any other operand is wrapped.
            const std::string asCondition = "[-12]\n[-3{ {" + name + "} }]\n[-13]";
            // Checks both directions: the bare form must be present for a visible condition name
            // and absent for the others, whose [-10] markers break the pattern.
            EXPECT_EQ(r.tokens.find(asCondition) != std::string::npos, global) << name << "\n"
                                                                               << r.tokens;
        }
    }
}

// A count given by a name is a data reference with its qualifiers, so M OF G is one entry, while
// the literal lower bound 1 stays a number. TIMES follows the name in both entries; the same
// counts without it are among the malformed entries further down.
TEST_F(Pass2Test, OccursCountsGivenByNamesAreDataReferences) {
    Pass2Result r = Run(Program(" STOP RUN . ",
                                " 01 T . 05 E OCCURS N TIMES PIC { Pic X } . "
                                "05 F OCCURS 1 TO M OF G TIMES DEPENDING ON M OF G PIC { Pic X } . \n"));
    EXPECT_EQ(r.status, 0u) << r.tokens;
    EXPECT_NE(r.tokens.find("[726 {E}]\n[483]\n[-3{ {N} }]\n[604]\n"), std::string::npos) << r.tokens;
    EXPECT_NE(r.tokens.find("[726 {F}]\n[483]\n[687 {1}]\n[605]\n[-3{ {M}  {G} }]\n[604]\n[343]\n"),
              std::string::npos)
        << r.tokens;
}

TEST_F(Pass2Test, RedundantPeriodsBetweenDataEntriesAreDropped) {
    // A copied member whose last entry ends with a period is followed by the
    // period of the returning file record.
    const std::string plain = " 01 A PIC { Pic X } . 01 B PIC { Pic 9 } . \n";
    // Both data texts hold exactly one line break, so the line marks agree and the two streams can
    // be compared whole. A surplus period that reached the stream would show up as an extra [729].
    Pass2Result expected = Run(Program(" STOP RUN . ", plain));
    ASSERT_EQ(expected.status, 0u) << expected.tokens;
    Pass2Result r =
        Run(Program(" STOP RUN . ", " 01 A PIC { Pic X } . . 01 B PIC { Pic 9 } . .\n"));
    EXPECT_EQ(r.status, 0u) << r.tokens;
    EXPECT_EQ(r.tokens, expected.tokens);
}

// Report descriptions mix plain names, data references and keywords. The report name R1 is plain,
// the controls C1 and C2 OF G are references, and FINAL is the keyword [406] both among the
// controls and after RESET ON. IS and ARE give the same token, [440].
TEST_F(Pass2Test, ReportGroupsNameTheirSourcesAsDataReferences) {
    Pass2Result r = Run(Program(
        " STOP RUN . ",
        " RD R1 IS GLOBAL CONTROLS ARE FINAL C1 C2 OF G PAGE LIMIT IS 60 LINES HEADING 2 "
        "FIRST DETAIL 5 . "
        " 01 D1 TYPE IS DETAIL LINE PLUS 1 . 05 COLUMN 10 PIC { Pic 999 } SOURCE IS T ( 1 ) . "
        "05 COLUMN 20 PIC { Pic 9 } SUM A B UPON D1 RESET ON FINAL . \n"));
    EXPECT_EQ(r.status, 0u) << r.tokens;
    EXPECT_NE(r.tokens.find("[520 [l 4 4]]\n[726 {R1}]\n[440]\n[419]\n[319]\n[440]\n[406]\n"
                            "[-3{ {C1} }]\n[-3{ {C2}  {G} }]\n[497]\n[452]\n[440]\n[687 {60}]\n"
                            "[454]\n[424]\n[687 {2}]\n[409]\n[349]\n[687 {5}]\n[729]\n"),
              std::string::npos)
        << r.tokens;
    EXPECT_NE(r.tokens.find("[726 {D1}]\n[613]\n[440]\n[349]\n[454]\n[503]\n[687 {1}]\n[729]\n"),
              std::string::npos)
        << r.tokens;
    // T is not declared in this source, so its subscript is written with plain parentheses, [720]
    // and [723], around the number.
    EXPECT_NE(r.tokens.find("[575]\n[440]\n[-3{ {T} }]\n[720]\n[687 {1}]\n[723]\n[729]\n"),
              std::string::npos)
        << r.tokens;
    // D1 is a plain name where its entry declares it, but a data reference after UPON, like the
    // summed items A and B.
    EXPECT_NE(r.tokens.find("[590]\n[-3{ {A} }]\n[-3{ {B} }]\n[619]\n[-3{ {D1} }]\n[543]\n[487]\n"
                            "[406]\n[729]\n"),
              std::string::npos)
        << r.tokens;
}

// A file description with its clauses in one sentence, followed by malformed ones. The record
// names after DATA RECORDS ARE become data references even though R2 has no entry in this source.
// The name after VALUE OF and the one after CODE-SET IS stay plain.
TEST_F(Pass2Test, FileDescriptionsParseTheirClauses) {
    Pass2Result r = Run(
        Program(" STOP RUN . ",
                " FD F1 IS GLOBAL BLOCK CONTAINS 2 RECORDS RECORD IS VARYING IN SIZE FROM 1 TO 80 "
                "CHARACTERS DEPENDING ON N LABEL RECORDS ARE STANDARD VALUE OF FILE-ID IS 'X.DAT' "
                "DATA RECORDS ARE R1 R2 LINAGE IS 60 LINES WITH FOOTING AT 55 LINES AT TOP T1 "
                "CODE-SET IS A1 . 01 R1 PIC { Pic X } . \n"));
    EXPECT_EQ(r.status, 0u) << r.tokens;
    EXPECT_NE(r.tokens.find("[403 [l 4 4]]\n[726 {F1}]\n[440]\n[419]\n[286]\n[316]\n[687 {2}]\n"
                            "[658]\n[524]\n[440]\n[624]\n[427]\n[572]\n[414]\n[687 {1}]\n[605]\n"
                            "[687 {80}]\n[296]\n[343]\n[487]\n[-3{ {N} }]\n[446]\n[658]\n[440]\n"
                            "[578]\n[623]\n[484]\n[726 {FILE-ID}]\n[440]\n[688 {'X.DAT'}]\n[327]\n"
                            "[658]\n[440]\n[-3{ {R1} }]\n[-3{ {R2} }]\n[453]\n[440]\n[687 {60}]\n"
                            "[454]\n[626]\n[410]\n[279]\n[687 {55}]\n[454]\n[279]\n[606]\n"
                            "[-3{ {T1} }]\n[300]\n[440]\n[726 {A1}]\n[729]\n"),
              std::string::npos)
        << r.tokens;

    // The last entry shows that DEPENDING ON needs more than RECORD before it: the accepted
    // description above has IS VARYING and a size range there.
    const char* bad[] = {" FD . ", " FD F1 LABEL RECORDS ARE . ", " FD F1 DATA RECORDS ARE 5 . ",
                         " FD F1 RECORD DEPENDING ON N . "};
    for (const char* c : bad) {
        Pass2Result e = Run(Program(" STOP RUN . ", c), nullptr, 1);
        EXPECT_EQ(e.status, 3u) << c;
        EXPECT_NE(e.tokens.find("syntax error"), std::string::npos) << c;
    }
}

// Each clause breaks off before something it needs. SIGN IS SEPARATE lacks the position that
// LEADING gives in the accepted entries, and OCCURS X names its count without TIMES. A failed
// parse must show in three places: result 1, status 3 and the report in the stream.
TEST_F(Pass2Test, DataEntriesWithAMalformedClauseAreSyntaxErrors) {
    const char* cases[] = {
        " 01 A REDEFINES . ",
        " 01 A OCCURS X . ",
        " 01 A OCCURS 1 TO X . ",
        " 01 A VALUE . ",
        " 01 A PIC . ",
        " 01 A SIGN IS SEPARATE . ",
        " 01 A OCCURS 5 INDEXED BY . ",
        " 66 A RENAMES B THRU . ",
    };
    for (const char* c : cases) {
        Pass2Result r = Run(Program(" STOP RUN . ", c), nullptr, 1);
        EXPECT_EQ(r.result, 1) << c;
        EXPECT_EQ(r.status, 3u) << c;
        EXPECT_NE(r.tokens.find("syntax error"), std::string::npos) << c;
    }
}

TEST_F(Pass2Test, StatementsMissingARequiredPhraseAreSyntaxErrors) {
    // Nearly all of these are accepted statements with one phrase taken out: DIVIDE has REMAINDER
    // without GIVING, PERFORM VARYING has no BY, and USE has no PROCEDURE. GO TO alone is accepted
    // in the golden table, but with DEPENDING ON it needs at least one procedure name. CONTINUE A
    // errs the other way, with a word too many.
    const char* cases[] = {
        " MOVE A B . ",
        " ADD A . ",
        " COMPUTE X Y . ",
        " DIVIDE A INTO B REMAINDER C . ",
        " START F KEY IS . ",
        " GO TO DEPENDING ON N . ",
        " PERFORM VARYING I FROM 1 UNTIL I > 3 CONTINUE END-PERFORM . ",
        " OPEN F . ",
        " STRING A INTO B . ",
        " UNSTRING A DELIMITED BY INTO B . ",
        " SET A B . ",
        " CALL USING A . ",
        " WRITE R AFTER ADVANCING . ",
        " ACCEPT A FROM . ",
        " STOP . ",
        " CONTINUE A . ",
        " SORT SF . ",
        " USE AFTER STANDARD ERROR ON F1 . ",
        " GENERATE . ",
        " DISPLAY 'X' LINE . ",
        " ACCEPT A AT . ",
        " TRANSFORM A 'AB' TO 'XY' . ",
        " TRANSFORM A FROM 'AB' . ",
        // The LENGTH OF special register is not read (FUNCTION LENGTH is).
        " MOVE LENGTH OF A TO B . ",
    };
    for (const char* c : cases) {
        // All statements run in one fixture, so each run also shows that the syntax error before
        // it has not stopped the pass from starting afresh.
        Pass2Result r = Run(Program(c), nullptr, 1);
        EXPECT_EQ(r.result, 1) << c;
        EXPECT_EQ(r.status, 3u) << c;
        EXPECT_NE(r.tokens.find("syntax error"), std::string::npos) << c;
    }
}

// These conditions go wrong inside the expression and not in the statement around it. Some lack
// the left operand, as IF = B does, and IF ZERO * = 1 lacks the right operand of the
// multiplication. In the EVALUATE with ALSO there are two objects for one subject, and in the last
// one a range follows a bare relation.
TEST_F(Pass2Test, MalformedConditionsAreSyntaxErrors) {
    const char* cases[] = {
        " IF NUMERIC MOVE 1 TO B . ",
        " IF = POSITIVE MOVE 1 TO B . ",
        " EVALUATE A WHEN 1 ALSO 2 CONTINUE END-EVALUATE . ",
        " IF ZERO * = 1 CONTINUE . ",
        " IF = B CONTINUE . ",
        " EVALUATE A WHEN > 1 THRU 2 CONTINUE END-EVALUATE . ",
    };
    for (const char* c : cases) {
        Pass2Result r = Run(Program(c), nullptr, 1);
        EXPECT_EQ(r.result, 1) << c;
        EXPECT_EQ(r.status, 3u) << c;
        EXPECT_NE(r.tokens.find("syntax error"), std::string::npos) << c;
    }
}

// A program that the source leaves open gets a closing pair of tokens at the end of the input. An
// END PROGRAM header closes the innermost open program: with A and B nested, closing B alone
// leaves one pair for A. A program that follows END PROGRAM A is a sibling and not nested, so two
// programs closed in turn need no pair.
TEST_F(Pass2Test, OpenProgramsAreClosedAtTheEnd) {
    // This text ends before the program name, which each case adds together with its period.
    const std::string id = " {Div-h} IDENTIFICATION DIVISION . {Par-h} PROGRAM-ID . ";
    const std::string proc = " {Div-h} PROCEDURE DIVISION . STOP RUN . ";
    struct Case {
        const char* what;
        std::string source;
        int markers;  // E-OF-PROG and Period pairs at the end
    } cases[] = {
        {"one program, no end header", id + "A . " + proc, 1},
        {"two nested programs, neither closed", id + "A . " + proc + id + "B . " + proc, 2},
        {"nested program closed, outer not",
         id + "A . " + proc + id + "B . " + proc + " END PROGRAM B . ", 1},
        {"every program closed",
         id + "A . " + proc + id + "B . " + proc + " END PROGRAM B . END PROGRAM A . ", 0},
        {"two programs one after the other",
         id + "A . " + proc + " END PROGRAM A . " + id + "B . " + proc + " END PROGRAM B . ", 0},
    };
    for (const auto& c : cases) {
        Pass2Result r = Run(" \n {file  \"P\" 1 } " + c.source + " \n");
        EXPECT_EQ(r.status, 0u) << c.what << "\n" << r.tokens;
        std::string expectTail;
        // One pair for each program still open, so the two unclosed programs expect the pair twice
        // before the closing line.
        for (int i = 0; i < c.markers; ++i) expectTail += "[736]\n[729]\n";
        expectTail += "end of parsing\n";
        // The last real token is the period after STOP RUN or END PROGRAM.
        std::string tail = "[729]\n" + expectTail;
        EXPECT_EQ(r.tokens.substr(r.tokens.size() - tail.size()), tail) << c.what << r.tokens;
        // With no pair expected, the tail compared above is just a period and the closing line,
        // which a stream with a surplus pair would match as well. This search rules that out. The
        // [736] of a written END PROGRAM does not match, because the program's name follows it.
        if (c.markers == 0) {
            EXPECT_EQ(r.tokens.find("[736]\n[729]\nend"), std::string::npos) << c.what;
        }
    }
}

// Upper-casing applies to literals in the two places that name a program, PROGRAM-ID and END
// PROGRAM, and to nothing else. The first run has no profile, so it shows the default; the second
// switches the option off.
TEST_F(Pass2Test, LiteralProgramNamesAreUpperCasedUnderAlphal) {
    // Needed for the second run, which has compile options to convert. Without the library in the
    // install folder such a run ends with status 10.
    InstallCompileOptions();
    const std::string source =
        " \n {file  \"P\" 1 }  {Div-h} IDENTIFICATION DIVISION . {Par-h} PROGRAM-ID . 'abc' . "
        " {Div-h} PROCEDURE DIVISION . MOVE 'xy' TO abc . END PROGRAM 'abc' . \n";
    Pass2Result on = Run(source);
    EXPECT_EQ(on.status, 0u) << on.tokens;
    // The period and the heading token after the literal tie this match to PROGRAM-ID, since the
    // same name occurs again after END PROGRAM.
    EXPECT_NE(on.tokens.find("[688 {'ABC'}]\n[729]\n[724"), std::string::npos) << on.tokens;
    EXPECT_NE(on.tokens.find("[688 {'xy'}]"), std::string::npos) << "other literals stay";
    EXPECT_NE(on.tokens.find("[-3{ {abc} }]"), std::string::npos) << "words stay";
    EXPECT_NE(on.tokens.find("[736]\n[688 {'ABC'}]"), std::string::npos) << on.tokens;

    fs::path prof = Profile("", "-WC,\"NOALPHAL\"");
    Pass2Result off = Run(source, &prof);
    EXPECT_EQ(off.status, 0u) << off.tokens;
    EXPECT_NE(off.tokens.find("[688 {'abc'}]\n[729]\n[724"), std::string::npos) << off.tokens;
}

// An error ends the writing of tokens but not the stream itself: the report and the closing line
// still follow. Whether the file survives depends on keep, so the same source is run both ways.
TEST_F(Pass2Test, SyntaxErrorFailsTheRunAndKeepsOnlyWhatWasWritten) {
    const std::string source = Program(" MOVE A TO B . \n END-IF C . \n MOVE D TO E . ");
    Pass2Result kept = Run(source, nullptr, 1);
    EXPECT_EQ(kept.result, 1);
    EXPECT_EQ(kept.status, 3u);
    EXPECT_EQ(kept.errorLine, 6) << "the line of the source, not of the work file";
    EXPECT_NE(kept.tokens.find(
                  "[-3{ {B} }]\n[729]\nsyntax error\nerror in 7: near [{END-IF}  [l 7 7]]\n"),
              std::string::npos)
        << kept.tokens;
    EXPECT_EQ(kept.tokens.find("{E}"), std::string::npos) << "nothing after the error is written";
    // The closing line is 15 characters long, its line break included.
    EXPECT_EQ(kept.tokens.substr(kept.tokens.size() - 15), "end of parsing\n");

    // The same failing run without keep deletes its stream.
    Pass2Result removed = Run(source);
    EXPECT_EQ(removed.status, 3u);
    EXPECT_FALSE(removed.tokensExist);
}

// The error line counts lines of the source: library text stands at the
// source's line of its COPY plus its line in the member (a deeper member at
// the member's line of the COPY that brings it in); a lone member that pass 1
// wrapped into a program of its own counts from seven.
TEST_F(Pass2Test, ErrorLinesCountLinesOfTheSource) {
    auto marked = [](bool nestedBad, bool memberBad) {
        return std::string(
                   " \n {file  \"/tmp/P1C1\" 1 }   {Div-h}  IDENTIFICATION  DIVISION  . \n"
                   " {Par-h}  PROGRAM-ID  .  'M'  . \n {Div-h}  ENVIRONMENT  DIVISION  . \n"
                   " {Div-h}  DATA  DIVISION  . \n {Sec-h}  WORKING-STORAGE  SECTION  . \n \n"
                   " {file  \"M.CPY\" 1 \"M.CPY\" }   01  R  . \n \n"
                   " {file  \"S.CBL\" 1 }   05  S1  PIC  { Pic   X   }   . \n"
                   " 05  S2  PIC  { Pic   X   }  ") +
               (nestedBad ? " OCCURS " : "") +
               " . \n \n {file2  \"M.CPY\" 2 }  \n 05  A  PIC  { Pic   X   }   . \n"
               " 05  B  PIC  { Pic   X   }  " +
               (memberBad ? " OCCURS " : "") +
               " . \n .\n {file2  \"/tmp/P1C1\" 6 }  \n {Div-h}  PROCEDURE  DIVISION  . \n"
               " {Par-h}  DUMMY-SECTION  . \n";
    };
    // The marked text differs only by the flags. The base of 7 or 6 comes from the source name in
    // the pass block, which says whether the member or the program around it is being analyzed.
    const struct {
        const char* source;
        bool nestedBad, memberBad;
        int line;
    } cases[] = {
        {"M.CPY", false, true, 7 + 4},      // the lone member's own line 4
        {"M.CPY", true, false, 7 + 2},      // its COPY on line 2
        {"/tmp/P1C1", false, true, 6 + 4},  // the program copies it on line 6
        {"/tmp/P1C1", true, false, 6 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.nestedBad ? " nested" : " member"));
        // Run puts this member into the pass block, so it must be set before each run.
        source = c.source;
        Pass2Result r = Run(marked(c.nestedBad, c.memberBad));
        EXPECT_EQ(r.status, 3u);
        EXPECT_EQ(r.errorLine, c.line);
    }
    // Back to the default name for a run without planted errors, which shows that the rest of the
    // marked text is accepted and the failures come from the added OCCURS.
    source = "PROG.CBL";
    Pass2Result clean = Run(marked(false, false));
    EXPECT_EQ(clean.status, 0u) << clean.tokens;
}

// A run that stops inside a data entry leaves nothing of that entry to the
// next run: its first entry is read as if the failed run never happened.
TEST_F(Pass2Test, EntryLeftOpenByASyntaxErrorDoesNotReachTheNextRun) {
    // A has no OCCURS clause here. Were the OCCURS of a failed run carried over to this first
    // entry, A ( 1 ) would be written as a subscripted table item and the stream would differ from
    // the one made before any failure.
    const std::string good =
        Program(" IF A ( 1 ) = 'Y' CONTINUE END-IF . ", " 01 A PIC { Pic X(4) } . ");
    Pass2Result alone = Run(good);
    ASSERT_EQ(alone.status, 0u) << alone.tokens;
    // The stray closing parenthesis stops the parser before the period, while the entry for T is
    // still open with its OCCURS or GLOBAL already read.
    for (const char* broken :
         {" 01 T OCCURS 3 TIMES PIC { Pic X } ) . ", " 01 T GLOBAL PIC { Pic X } ) . "}) {
        Pass2Result failed = Run(Program(" STOP RUN . ", broken));
        ASSERT_EQ(failed.status, 3u) << broken;
        Pass2Result after = Run(good);
        EXPECT_EQ(after.status, 0u) << broken;
        EXPECT_EQ(after.tokens, alone.tokens) << broken;
    }
}

// The list file already exists and the record says that it was written to, as after an earlier
// pass. The new line must be added behind the old text, without a header in between.
TEST_F(Pass2Test, ErrorListGetsOneLineAndNoSecondHeader) {
    fs::path errors = dir / "err.txt";
    WriteAll(errors, "header of pass 1\r\n");
    fs::path prof = Profile("ERRORFILE=" + errors.string() + "\r\n");
    ana::PassStatusRecord record{};
    // This flag tells the pass that the list has been started, so it is also expected to be still
    // 1 after the run.
    record.errorListWritten = 1;
    Pass2Result r = Run(Program(" END-IF MOVE . "), &prof, 0, &record);
    EXPECT_EQ(r.status, 3u);
    std::string text = ReadAll(errors);
    // Searching backwards from position 0 can match only at the start, so this checks that the old
    // text still opens the file.
    EXPECT_EQ(text.rfind("header of pass 1\r\n", 0), 0u);
    EXPECT_EQ(text.find("Parlenta"), std::string::npos) << text;
    EXPECT_NE(text.find("END-IF"), std::string::npos) << text;
    EXPECT_EQ(record.errorListWritten, 1);
}

// The word of a syntax error's line: the offending token's text, a
// keyword's name, or none at the end of the input.
TEST_F(Pass2Test, ErrorListNamesTheOffendingWord) {
    // Each row gives a source and the part of the list line that must appear. For the end of the
    // input the expected text runs straight from the sentence to the line end, so an added word
    // would fail the match. In the last row 700 open parentheses exceed the 600 entries of the
    // parser stack, which gives a message of its own instead of the ordinary one.
    const struct {
        const char* what;
        std::string marked;
        const char* line;
    } cases[] = {
        {"a word with a text", Program(" MOVE A B TO C . "), "(word : B)"},
        {"a keyword", Program(" END-IF . "), "(word : END-IF)"},
        {"the end of the input", Program(" MOVE A TO "), "Cannot analyze the syntax.\r\n"},
        // No file marker read yet: no file name.
        {"an empty source", " \n", "\r\n(null) (1): Cannot analyze the syntax.\r\n"},
        {"a condition nested deeper than the parser's stack",
         Program(" IF " + Repeat("( ", 700) + "A = 1" + Repeat(" )", 700) + " CONTINUE . "),
         "Cannot analyze the syntax: nesting too deep. (word : Lp)\r\n"},
    };
    fs::path errors = dir / "err.txt";
    fs::path prof = Profile("ERRORFILE=" + errors.string() + "\r\n");
    for (const auto& c : cases) {
        // The list would otherwise still hold the lines of earlier cases, and a search could
        // succeed on one of those.
        fs::remove(errors);
        Pass2Result r = Run(c.marked, &prof);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(r.status, 3u) << c.what;
        EXPECT_FALSE(r.tokensExist) << c.what;
        std::string text = ReadAll(errors);
        EXPECT_NE(text.find(c.line), std::string::npos) << c.what << "\n" << text;
    }
}

// Every syntax error is written into the stream; the error list keeps the
// first hundred.
TEST_F(Pass2Test, ErrorListKeepsAHundredErrors) {
    // Each of the 120 lines has one stray END-IF and then a correct MOVE, which gives the parser
    // something to recover on before the next error.
    std::string procedure;
    for (int i = 0; i < 120; ++i) procedure += " END-IF . MOVE A TO B . \n";
    fs::path errors = dir / "err.txt";
    fs::path prof = Profile("ERRORFILE=" + errors.string() + "\r\nHEADER=No\r\n");
    // The stream must be kept, as the count of reports below is taken from it.
    Pass2Result r = Run(Program(procedure), &prof, 1);
    EXPECT_EQ(r.status, 3u);
    size_t reports = 0;
    // Stepping at by one past the start of a match lets the next search find the following report
    // instead of the same one.
    for (size_t at = 0; (at = r.tokens.find("syntax error\n", at)) != std::string::npos; ++at)
        ++reports;
    EXPECT_EQ(reports, 120u);
    std::string text = ReadAll(errors);
    size_t lines = 0;
    for (size_t at = 0; (at = text.find("(word : END-IF)", at)) != std::string::npos; ++at) ++lines;
    // One hundred of the 120 errors reach the list, so the limit holds for the list alone, while
    // the stream above has a report for each error.
    EXPECT_EQ(lines, 100u) << text.substr(0, 400);
}

// Lists take no parser stack for their length: a condition of thousands of
// terms parses like a short one, each of its numbers written once and in
// order; so do long operand lists and long runs of statements.
TEST_F(Pass2Test, LongListsParse) {
    // The pattern takes the running number in its one %d: terms(" B%d", 3) would give " B1 B2 B3".
    // Each piece must fit the 64-byte buffer, since snprintf cuts longer text off; the longest
    // pattern here needs about half of that.
    auto terms = [](const char* pattern, int count) {
        std::string text;
        char buf[64];
        for (int i = 1; i <= count; ++i) {
            std::snprintf(buf, sizeof buf, pattern, i);
            text += buf;
        }
        return text;
    };
    const int n = 1000;  // beyond the 600 entries of the parser stack
    // The numbered rows write a 0 themselves and let terms add 1 to 1000, so the whole range is
    // there to be looked for. In the PERFORM row the space after the minus keeps the sign out of
    // the literal; written together, they would give {-1} instead of {1}. The other rows check
    // only that the run succeeds.
    const struct {
        std::string procedure;
        bool numbered;  // the numbers 0 .. n appear in order
    } cases[] = {
        {" IF A = 0" + terms(" OR A = %d", n) + " CONTINUE . ", true},
        {" IF A IS NOT = 0" + terms(" AND B IS NOT GREATER THAN %d", n) + " CONTINUE . ", true},
        {" IF A = 0" + terms(" + %d", n) + " CONTINUE . ", true},
        {" PERFORM UNTIL A = 0" + terms(" OR - %d < B", n) + " CONTINUE END-PERFORM . ", true},
        {" EVALUATE TRUE WHEN A = 0" + terms(" OR A = %d", n) + " CONTINUE END-EVALUATE . ",
         true},
        {" MOVE 0 TO" + terms(" B%d", n) + " . ", false},
        {" CALL 'X' USING" + terms(" B%d", n) + " . ", false},
        {" DISPLAY" + terms(" B%d", n) + " . ", false},
        {terms(" MOVE %d TO B", n) + " . ", false},
        {terms(" {Par-h} P%d . CONTINUE .", n), false},
    };
    for (const auto& c : cases) {
        Pass2Result r = Run(Program(c.procedure));
        EXPECT_EQ(r.result, 0) << c.procedure.substr(0, 60);
        EXPECT_EQ(r.status, 0u) << c.procedure.substr(0, 60);
        // The position is carried from one number to the next, so a number that comes too early in
        // the stream is not found and the order is checked as well. The closing brace in the
        // pattern keeps 1 from matching 10 or 100.
        size_t at = 0;
        for (int i = 0; c.numbered && i <= n; ++i) {
            at = r.tokens.find("[687 {" + std::to_string(i) + "}]\n", at);
            ASSERT_NE(at, std::string::npos) << c.procedure.substr(0, 60) << ": number " << i;
        }
    }
}

// The source is the one that adds a line to the list in ErrorListGetsOneLineAndNoSecondHeader.
// With this PARSERLEVEL the run fails with the same status 3, yet the list file named in the
// profile is not even created.
TEST_F(Pass2Test, OldInterfaceWritesNoErrorList) {
    fs::path errors = dir / "err.txt";
    fs::path prof = Profile("PARSERLEVEL=V10L10A\r\nERRORFILE=" + errors.string() + "\r\n");
    Pass2Result r = Run(Program(" END-IF MOVE . "), &prof);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 3u);
    EXPECT_FALSE(fs::exists(errors));
}

// InstallCompileOptions is not called, so the install folder is empty when the profile's options
// call for the library.
TEST_F(Pass2Test, CompileOptionLibraryMissingIsStatus10) {
    fs::path prof = Profile("", "-WC,\"NOALPHAL\"");
    WriteAll(dir / "out.tok", "old");
    Pass2Result r = Run(Program(" STOP RUN . "), &prof);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 10u);
    EXPECT_FALSE(r.tokensExist) << "the run stops before the stream is made";
}

// A library in the place of compopts that has no conversion entry point:
// the options cannot be converted.
TEST_F(Pass2Test, CompileOptionsNotConvertedIsStatus11) {
    fs::create_symlink(bin / "platform.so", dir / "install" / "compopts.so");
    fs::path prof = Profile("", "-WC,\"NOALPHAL\"");
    // Status 11 sets this case apart from a library that isn't there, which gives 10. In both the
    // run ends without a token stream.
    Pass2Result r = Run(Program(" STOP RUN . "), &prof);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 11u);
    EXPECT_FALSE(r.tokensExist);
}

// The profile has no compile-options section, so nothing needs converting, and the run succeeds
// although the install folder holds no library.
TEST_F(Pass2Test, ProfileWithoutCompileOptionsKeepsDefaults) {
    fs::path prof = Profile("");
    Pass2Result r = Run(Program(" STOP RUN . "), &prof);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.status, 0u);
}

// A run without grammar tables fails with the same status 3 as a syntax error, so the two can be
// told apart only by the message in the error list.
TEST_F(Pass2Test, MissingTablesFailWithStatus3) {
    // Drops the tables that SetUp has loaded for this test.
    DetachLibrary();
    // No install folder holds tables: the lazy load finds none either.
    fs::path errors = dir / "err.txt";
    fs::path prof = Profile("ERRORFILE=" + errors.string() + "\r\n");
    Pass2Result r = Run(Program(" STOP RUN . "), &prof);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.status, 3u);
    EXPECT_FALSE(r.tokensExist);
    EXPECT_NE(ReadAll(errors).find("PROG.CBL (0): Error in creating analysis environment."),
              std::string::npos)
        << ReadAll(errors);
    // Puts the tables back, which also checks that loading still works after a detach.
    ASSERT_EQ(LoadGrammarTables(bin.string() + "/"), 0);
}

// Run cannot be used here, because it directs the stream to a file. A failed run normally deletes
// its stream, but on standard output there is no file to delete, so the report and the closing
// line stay readable although keep is zero.
TEST_F(Pass2Test, StandardOutputRunWithErrorKeepsStatus3) {
    std::string m = (dir / "in.msf").string();
    WriteAll(dir / "in.msf", Program(" END-IF . "));
    ana::AnalyzerPassBlock b{};
    b.markedSource = m.c_str();
    // This name, used in place of a path, sends the token stream to standard output.
    b.tokenStream = "..STDOUTPUT";
    b.source = "X";
    ::testing::internal::CaptureStdout();
    // Capturing has to start before this call and be read after it, or the stream would go to the
    // test's own output.
    EXPECT_EQ(Pass2(&b), 1);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(b.status, 3u);
    EXPECT_NE(out.find("syntax error\n"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 15), "end of parsing\n");
}

// The block is filled by hand because Run would create the marked source. The test asks only for
// some nonzero status, and it requires that no token stream is left behind.
TEST_F(Pass2Test, MissingMarkedSourceFailsCleanly) {
    ana::AnalyzerPassBlock b{};
    std::string t = (dir / "out.tok").string(), m = (dir / "none.msf").string();
    b.markedSource = m.c_str();
    b.tokenStream = t.c_str();
    b.source = "X";
    EXPECT_EQ(Pass2(&b), 1);
    EXPECT_NE(b.status, 0u);
    EXPECT_FALSE(fs::exists(dir / "out.tok"));
}

// Marked sources cut and shuffled at random: every run ends with a result
// and a status, never with a crash.
TEST_F(Pass2Test, DamagedSourcesFailCleanly) {
    // The text packs many constructs together, among them nested conditions, EVALUATE with ranges,
    // functions and a table entry with a condition name, so that random edits strike different
    // parts of the grammar.
    const std::string base = Program(
        " IF A = 1 AND ( B > 2 OR NOT C NUMERIC ) MOVE 1 TO B ELSE MOVE A ( 1 : 2 ) TO B "
        "END-IF . EVALUATE A ALSO TRUE WHEN 1 THRU 5 ALSO B = 2 CONTINUE WHEN OTHER "
        "CONTINUE END-EVALUATE . PERFORM VARYING I FROM 1 BY 1 UNTIL I > 3 OR ZERO "
        "CONTINUE END-PERFORM . READ F AT END MOVE ALL '*' TO B . "
        "COMPUTE X = FUNCTION MAX ( A B ) * - 2 . ",
        " 01 A PIC { Pic X(4) } OCCURS 3 . 88 OK VALUE 'Y' . ");
    std::vector<std::string> words;
    std::istringstream in(base);
    // Splitting at white space also drops the line breaks, so each damaged text has all its words
    // on a single line behind the new file marker.
    for (std::string w; in >> w;) words.push_back(w);
    // The fixed start value makes the 150 texts the same in each run of the test, so a failure can
    // be repeated.
    unsigned seed = 99;
    // A linear congruential generator; its unsigned arithmetic wraps by definition. It returns
    // bits 8 to 23, a value from 0 to 65535, since the lowest bits of such a generator repeat
    // after short periods.
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int n = 0; n < 150; ++n) {
        std::vector<std::string> w = words;
        int edits = 1 + static_cast<int>(next() % 5);
        // Makes one to five edits. The size check keeps the divisor w.size() - 2 from reaching
        // zero after deletions.
        for (int e = 0; e < edits && w.size() > 2; ++e) {
            // Starts at 2, so the first two words are never removed or moved; with 10 words left,
            // the position lies between 2 and 9.
            size_t at = 2 + next() % (w.size() - 2);
            switch (next() % 3) {
                case 0:
                    w.erase(w.begin() + static_cast<long>(at));
                    break;
                case 1:
                    // Copies a word from anywhere in the list, the first two included. std::vector
                    // allows the inserted value to be one of its own elements.
                    w.insert(w.begin() + static_cast<long>(at), w[next() % w.size()]);
                    break;
                default:
                    // Both positions may be the same, in which case this edit changes nothing.
                    std::swap(w[at], w[2 + next() % (w.size() - 2)]);
                    break;
            }
        }
        std::string text = " \n {file  \"P\" 1 } ";
        for (size_t i = 2; i < w.size(); ++i) text += " " + w[i];
        Pass2Result r = Run(text + " \n");
        EXPECT_TRUE(r.result == 0 || r.result == 1) << text;
        // Some edits may still leave an acceptable program, so success is allowed, but result and
        // status must agree: 0 goes with status 0, and 1 with any other.
        EXPECT_TRUE(r.result == 0 ? r.status == 0 : r.status != 0) << text;
    }
}

}  // namespace
}  // namespace pass2::testing
