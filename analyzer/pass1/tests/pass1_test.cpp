/*
 * Feeds small COBOL sources to the pass and compares the marked source, the error list, the status
 * and the recorded currency sign with fixed expectations. Each test writes src.cbl into the
 * fixture's folder, makes a profile that sets fixed, variable or free form, and calls Run;
 * Squeeze, often after Body has cut off the main file record, brings the output into a comparable
 * shape. Line feeds are part of what is compared, because the marked source must keep each word on
 * its source line. Two large tables cover the general stages and the line cuts, and the other
 * tests take up currency signs, free form and words after END.
 */
#include "testsupport/pass1_fixture.h"

namespace {

// One row of the stages table. The source runs alone, without any library member, so the row needs
// only the lines, the options and the three results.
struct Case {
    const char* name;
    std::vector<std::string> lines;  // fixed form, from the indicator column on
    const char* options;             // "Other Options" keys
    // 0 for a run without messages, 4 when the pass repaired something and went on, 3 when an
    // error ended it.
    int status;
    // Null where the status is 3: the pass stopped, and the text written up to then is not
    // compared.
    const char* marked;  // squeezed marked source after the main file record
    // Each message ends with a line feed and "@" stands for the test folder. An empty string
    // demands that nothing was reported.
    const char* errors;  // error list lines
};

// Cuts the text after the first "} ", which closes the main file record when that record is the
// first brace group: from "{file x 1 } {Div-h} ID" it leaves "{Div-h} ID". What stands before the
// record goes as well. It is applied to the raw text, before Squeeze.
std::string Body(const std::string& marked) {
    // Drop the leading record of the main source.
    size_t p = marked.find("} ");
    // The test for npos has to come first: npos + 2 wraps round to 1, and a text without a record
    // would lose its first character.
    return p == std::string::npos ? marked : marked.substr(p + 2);
}

}  // namespace

TEST_F(Pass1Test, StagesTable) {
    const Case cases[] = {
        {"headers and pictures",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P1.", " DATA DIVISION.",
          " WORKING-STORAGE SECTION.", " 01  A  PIC IS X(10).", " 01  B  PIC 9(3)V99 VALUE 1.5.",
          " PROCEDURE DIVISION.", " MAIN-PARA.", "     STOP RUN."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P1 . \n {Div-h} DATA DIVISION "
         ". "
         "\n {Sec-h} WORKING-STORAGE SECTION . \n 01 A PIC { Pic X(10) } . \n 01 B PIC { Pic "
         "9(3)V99 } VALUE 1.5 . \n {Div-h} PROCEDURE DIVISION . \n {Par-h} MAIN-PARA . \n STOP RUN "
         ". \n",
         ""},
        {"blank, comment and debugging lines keep the line count",
         {" IDENTIFICATION DIVISION.", "", "* comment", "/ page", "D    DISPLAY X.",
          " PROGRAM-ID. P2."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n\n\n\n\n {Par-h} PROGRAM-ID . P2 . \n",
         ""},
        {"columns 73 on are dropped and braces escaped",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P3.", " DATA DIVISION.",
          WithSequence(" 01 A PIC X VALUE \"{|}~\".", "SEQUENCE")},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P3 . \n {Div-h} DATA DIVISION "
         ". \n 01 A PIC { Pic X } VALUE \"~S~T~U~V\" . \n",
         ""},
        {"the second byte of a double-byte character is escaped too",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P3.", " DATA DIVISION.",
          " 01 A PIC X(9) VALUE \"a\x83\x7B\x83\x7C\x83\x7D\x83\x7E\"."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P3 . \n {Div-h} DATA DIVISION "
         ". \n 01 A PIC { Pic X(9) } VALUE \"a\x83~S\x83~T\x83~U\x83~V\" . \n",
         ""},
        {"continued literal",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P4.", " DATA DIVISION.",
          " 01 A PIC X(70) VALUE \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
          "-    \"BBBB\"."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P4 . \n {Div-h} DATA DIVISION "
         ". \n 01 A PIC { Pic X(70) } VALUE \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA{\n "
         "}BBBB\" "
         ". \n",
         ""},
        {"repairs: indicator, comma, missing quote, missing period",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P5.", " PROCEDURE DIVISION.", "#MAIN-PARA.",
          "     MOVE A,B TO C", "     DISPLAY \"ABC", " NEXT-PARA.", "     STOP RUN."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P5 . \n {Div-h} PROCEDURE "
         "DIVISION . \n {Par-h} MAIN-PARA . \n MOVE A B TO C \n DISPLAY \"ABC\" . \n {Par-h} "
         "NEXT-PARA . \n STOP RUN . \n",
         "@src.cbl (4): Character in indicator area is invalid. Space assumed.\n"
         "@src.cbl (5): Space is missing after semicolon or comma. Space assumed.\n"
         "@src.cbl (6): Corresponding quote is missing. Quote assumed.\n"
         "@src.cbl (6): Period is missing in the end of division, section, or paragraph. Period "
         "assumed.\n"},
        {"USING needs no period; a paragraph after the header does",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P6.", " PROCEDURE DIVISION USING A B.", " P.",
          " PROCEDURE DIVISION", " Q."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P6 . \n {Div-h} PROCEDURE "
         "DIVISION USING A B . \n {Par-h} P . \n {Div-h} PROCEDURE DIVISION \n . {Par-h} Q . \n",
         "@src.cbl (5): Period is missing. Period assumed.\n"},
        {"comment paragraphs become one omitted-text group",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P7.", " AUTHOR. SOMEONE \"ODD.",
          " DATE-WRITTEN. TODAY.", " ENVIRONMENT DIVISION."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P7 . \n {Par-h} AUTHOR . { "
         "Comment 53594F2D5259414B55 } \n\n {Div-h} ENVIRONMENT DIVISION . \n",
         ""},
        {"invalid division name ends the pass",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P8.", " FOO DIVISION."},
         "",
         3,
         nullptr,
         "@src.cbl (3): DIVISION name is invalid.\n"},
        {"a keyword is no paragraph name",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P8.", " PROCEDURE DIVISION.", " PREFIX."},
         "",
         3,
         nullptr,
         "@src.cbl (4): PARAGRAPH name is invalid.\n"},
        {"a keyword is no section name",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P8.", " PROCEDURE DIVISION.", " SQL SECTION."},
         "",
         3,
         nullptr,
         "@src.cbl (4): SECTION name is invalid.\n"},
        {"source without data",
         {"", "* only a comment"},
         "",
         3,
         nullptr,
         "@src.cbl (3): No data in specified file.\n"},
        {"ANALYZE Data writes the procedure division as line feeds",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P9.", " PROCEDURE DIVISION USING A.", " P.",
          "     STOP RUN."},
         "ANALYZE=Data\r\n",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P9 . \n {Div-h} PROCEDURE "
         "DIVISION USING A . \n\n\n",
         ""},
        {"ANALYZE Data: a USING phrase ended by a paragraph gets its period",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P19.", " procedure division using a", " P.",
          "     STOP RUN."},
         "ANALYZE=Data\r\n",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P19 . \n {Div-h} PROCEDURE "
         "DIVISION USING A . \n\n\n",
         ""},
        {"an area-A sentence that is no header; a signed picture; a number before a period",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P20.", " DATA DIVISION.",
          " 01 A PIC IS S9(5)V99 COMP VALUE 1.", " PROCEDURE DIVISION.", " X Y."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P20 . \n {Div-h} DATA "
         "DIVISION "
         ". \n 01 A PIC { Pic S9(5)V99 } COMP VALUE 1 . \n {Div-h} PROCEDURE DIVISION . \n X Y . "
         "\n",
         ""},
        {"a byte 0xFF after a blank ends the input",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P21.", " DATA DIVISION. \xff", " 01 A PIC X."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P21 . \n {Div-h} DATA "
         "DIVISION . ",
         ""},
        {"a byte 0xFF inside a word ends the input",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P22.", " DATA DIVISION.",
          " 01 AB\xff"
          "C.",
          " 01 D PIC X."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P22 . \n {Div-h} DATA "
         "DIVISION "
         ". \n 01 AB . ",
         "@src.cbl (4): Period is missing in the end of division, section, or paragraph. Period "
         "assumed.\n"},
        {"a byte 0xFF after a closing quote ends the input",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P23.", " DATA DIVISION.",
          " 01 A PIC X VALUE 'X'\xffY.", " 01 D PIC X."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P23 . \n {Div-h} DATA "
         "DIVISION . \n 01 A PIC { Pic X } VALUE 'X' . ",
         "@src.cbl (4): Period is missing in the end of division, section, or paragraph. Period "
         "assumed.\n"},
        {"a byte 0xFF after a hyphen inside a word ends the input",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P24.", " DATA DIVISION.",
          " 01 AB-\xff"
          "C.",
          " 01 D PIC X."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P24 . \n {Div-h} DATA "
         "DIVISION . \n 01 AB- . ",
         "@src.cbl (4): Period is missing in the end of division, section, or paragraph. Period "
         "assumed.\n"},
        {"a byte 0xFF after an equals sign ends the input",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P25.", " PROCEDURE DIVISION.",
          "     DISPLAY =\xffY.", "     STOP RUN."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P25 . \n {Div-h} PROCEDURE "
         "DIVISION . \n DISPLAY = . ",
         "@src.cbl (4): Period is missing in the end of division, section, or paragraph. Period "
         "assumed.\n"},
        {"section with a segment number",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P11.", " PROCEDURE DIVISION.",
          " S1 SECTION 50.", " P.", "     STOP RUN."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P11 . \n {Div-h} PROCEDURE "
         "DIVISION . \n {Sec-h} S1 SECTION 50 . \n {Par-h} P . \n STOP RUN . \n",
         ""},
        {"picture without a character-string",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P12.", " DATA DIVISION.", " 01 A PIC ."},
         "",
         3,
         nullptr,
         "@src.cbl (4): Error in PIC strings.\n"},
        {"first line as a continuation line",
         {"-IDENTIFICATION DIVISION.", " PROGRAM-ID. P13."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P13 . \n",
         "@src.cbl (1): First line of the file is a continuation line. Assumed not to be a "
         "continuation line.\n"},
        {"compiler-directing lines",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P10.", " EJECT", " SKIP2.", " SKIP4.",
          " DATA DIVISION."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P10 . \n\n\n {Par-h} SKIP4 . "
         "\n {Div-h} DATA DIVISION . \n",
         ""},
        {"compiler-directing words in either case",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P14.", " eject", " Skip3", " *control x",
          " title 'T'.", " skip9", " ejected", " DATA DIVISION."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P14 . \n\n\n\n\n SKIP9 \n "
         "EJECTED . \n {Div-h} DATA DIVISION . \n",
         "@src.cbl (8): Period is missing in the end of division, section, or paragraph. Period "
         "assumed.\n"},
        {"a NOTE paragraph is commentary up to the next paragraph",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P15.", " PROCEDURE DIVISION.", " P. NOTE A.",
          "     MOVE A TO B.", " Q.", "     STOP RUN."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P15 . \n {Div-h} PROCEDURE "
         "DIVISION . \n {Par-h} P . \n\n {Par-h} Q . \n STOP RUN . \n",
         ""},
        {"WITH DEBUGGING MODE makes debugging lines source",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P16.", " ENVIRONMENT DIVISION.",
          " CONFIGURATION SECTION.", " SOURCE-COMPUTER. X WITH DEBUGGING MODE.",
          " PROCEDURE DIVISION.", "D    DISPLAY X."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P16 . \n {Div-h} ENVIRONMENT "
         "DIVISION . \n {Sec-h} CONFIGURATION SECTION . \n {Par-h} SOURCE-COMPUTER . X WITH "
         "DEBUGGING MODE . \n {Div-h} PROCEDURE DIVISION . \n DISPLAY X . \n",
         ""},
        {"END PROGRAM of the outermost program ends DECIMAL-POINT IS COMMA",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P17.", " ENVIRONMENT DIVISION.",
          " CONFIGURATION SECTION.", " SPECIAL-NAMES. DECIMAL-POINT IS COMMA.", " DATA DIVISION.",
          " 01 A PIC 9,9 VALUE 1,5.", " END PROGRAM P17.", " IDENTIFICATION DIVISION.",
          " PROGRAM-ID. P18.", " DATA DIVISION.", " 01 A PIC 9,9."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P17 . \n {Div-h} ENVIRONMENT "
         "DIVISION . \n {Sec-h} CONFIGURATION SECTION . \n {Par-h} SPECIAL-NAMES . DECIMAL-POINT "
         "IS COMMA . \n {Div-h} DATA DIVISION . \n 01 A PIC { Pic 9.9 } VALUE 1.5 . \n END "
         "PROGRAM P17 . \n {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P18 . \n "
         "{Div-h} DATA DIVISION . \n 01 A PIC { Pic 9,9 } . \n",
         ""},
        {"a period before a continuation line stays a period",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P19.", " PROCEDURE DIVISION.",
          "     DISPLAY B.", "-   ", "     STOP RUN."},
         "",
         0,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P19 . \n {Div-h} PROCEDURE "
         "DIVISION . \n DISPLAY B . \n\n STOP RUN . \n",
         ""},
        {"a comma before a continuation line stays a comma under DECIMAL-POINT IS COMMA",
         {" IDENTIFICATION DIVISION.", " PROGRAM-ID. P20.", " ENVIRONMENT DIVISION.",
          " CONFIGURATION SECTION.", " SPECIAL-NAMES. DECIMAL-POINT IS COMMA.",
          " PROCEDURE DIVISION.", "     MOVE A,", "-    B TO C."},
         "",
         4,
         " {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P20 . \n {Div-h} ENVIRONMENT "
         "DIVISION . \n {Sec-h} CONFIGURATION SECTION . \n {Par-h} SPECIAL-NAMES . DECIMAL-POINT "
         "IS COMMA . \n {Div-h} PROCEDURE DIVISION . \n MOVE A \n B TO C . \n",
         "@src.cbl (7): Space is missing after semicolon or comma. Space assumed.\n"},
    };
    // The rows share src.cbl and err.txt, so the order in the body matters: write the source, drop
    // the old error list, make the profile, run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / "src.cbl", Fixed(c.lines));
        // A row that expects no errors would otherwise risk seeing the messages of the row before
        // it.
        fs::remove(dir / "err.txt");
        // Both parts of SRF say fixed form, which gives the indicator column and the limit at
        // column 72 their meaning in all rows.
        fs::path prof = Profile(c.options, "-WC,\"SRF(FIX,FIX)\"");
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, c.status);
        // The result is 1 only together with status 3. A run with repairs, status 4, still counts
        // as successful and returns 0.
        EXPECT_EQ(r.result, c.status == 3 ? 1 : 0);
        if (c.marked) {
            // Body comes first and Squeeze second, so the expected texts begin with the blank that
            // is left in front of the first header.
            EXPECT_EQ(Squeeze(Body(r.marked)), c.marked);
        }
        EXPECT_EQ(r.errors, c.errors);
    }
}

// Puts several settings in one source: a CBL line in front, lower-case words, DECIMAL-POINT IS
// COMMA, a currency sign, a NOTE sentence and an END PROGRAM header. The fixture's list of
// programs is checked as well.
TEST_F(Pass1Test, DirectivesDecimalCommaAndProgramEnd) {
    WriteAll(dir / "src.cbl",
             Fixed({"CBL ALPHAL CURRENCY($)", " identification division.", " program-id. lower.",
                    " environment division.", " configuration section.", " special-names.",
                    "     decimal-point is comma.", " data division.", " 01 a pic 9,99 value 3,5.",
                    " 01 b pic $$9.", " procedure division.", " p.", "     move 1,5 to a",
                    " note this is a note.", "     stop run", " end program lower."}));
    // The profile says NOALPHAL while the CBL line in the source says ALPHAL, so the two disagree.
    // The words are expected in capitals.
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX),NOALPHAL\"");
    PassRun r = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(r.status, 4);
    // The first line feed after the file record stands for the CBL line, which leaves no words.
    // With the comma as decimal point, "9,99" and "3,5" come out as "9.99" and "3.5", and "1,5" in
    // the MOVE as "1.5". The two currency signs of "$$9" become two backslashes, and the NOTE
    // sentence leaves only its line feed.
    EXPECT_EQ(
        Squeeze(r.marked),
        " \n {file \"@src.cbl\" 1 } \n {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID "
        ". LOWER . \n {Div-h} ENVIRONMENT DIVISION . \n {Sec-h} CONFIGURATION SECTION . \n "
        "{Par-h} SPECIAL-NAMES . \n DECIMAL-POINT IS COMMA . \n {Div-h} DATA DIVISION . \n 01 "
        "A PIC { Pic 9.99 } VALUE 3.5 . \n 01 B PIC { Pic \\\\9 } . \n {Div-h} PROCEDURE "
        "DIVISION . \n {Par-h} P . \n MOVE 1.5 TO A \n\n STOP RUN . \n END PROGRAM LOWER . \n");
    EXPECT_EQ(r.errors,
              "@src.cbl (15): Period is missing in the program end header. Period assumed.\n");
    // An assertion and not an expectation, because the next line reads element 0 and an empty list
    // must end the test here.
    ASSERT_EQ(r.programs.size(), 1u);
    // The second member of the pair holds the currency sign as a number, here the one set by the
    // CBL line.
    EXPECT_EQ(r.programs[0].second, unsigned('$'));
}

// A currency sign the tokenizer would otherwise take for the start of a
// brace group or a literal: the option line still sets it and the source after
// it is read in full, in both forms and wherever the directive stands.
TEST_F(Pass1Test, CurrencySignThatIsABraceOrAQuote) {
    // Three places for the directive: from the indicator column, inside the text of a fixed line,
    // and in free form. The percent sign in each text marks where the currency sign goes.
    const struct {
        const char* name;
        const char* options;
        std::string text;
    } forms[] = {
        {"fixed form, indicator column", "-WC,\"SRF(FIX,FIX)\"", Fixed({"CBL CURRENCY(%)"})},
        {"fixed form, area A", "-WC,\"SRF(FIX,FIX)\"", Fixed({"    PROCESS CURRENCY(%)"})},
        {"free form", "-WC,\"SRF(FREE,FREE)\"", "CBL CURRENCY(%)\n"},
    };
    for (const auto& f : forms) {
        fs::path prof = Profile("", f.options);
        // Four of these are accepted as currency signs, although braces, the tilde and the quote
        // have a meaning of their own in the source or in the marked text. The double quote is the
        // one that is refused.
        for (char sign : {'{', '\'', '}', '~', '"'}) {
            SCOPED_TRACE(std::string(f.name) + " " + sign);
            // Works on a copy, since the marker in f.text is needed again for the next sign.
            std::string text = f.text;
            // Puts one copy of the sign in place of the one marker character, so the length and
            // the columns of the line stay the same.
            text.replace(text.find('%'), 1, 1, sign);
            // Only the free-form text begins with the C of CBL; the fixed ones begin with what
            // Fixed puts in front of the indicator column. This decides how the lines below are
            // laid out.
            const bool fixed = f.text[0] != 'C';
            // The last line has a brace inside a literal. If the directive had opened a brace
            // group or a literal that never closed, these lines would be swallowed and the
            // expected text would not appear.
            for (const char* line : {"IDENTIFICATION DIVISION.", "PROGRAM-ID. P1.",
                                     "DATA DIVISION.", "01 A PIC X VALUE '}'."})
                text += fixed ? Fixed({std::string(" ") + line}) : std::string(line) + "\n";
            WriteAll(dir / "src.cbl", text);
            PassRun r = Run(dir / "src.cbl", &prof);
            EXPECT_EQ(r.status, 0) << r.errors;
            // The text starts with a line feed for the directive, which leaves nothing else
            // behind. The expected text is the same for all signs and forms, because no PICTURE
            // here uses the sign. The brace in the literal is written as "~U".
            EXPECT_EQ(Squeeze(Body(r.marked)),
                      " \n {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . P1 . \n "
                      "{Div-h} DATA DIVISION . \n 01 A PIC { Pic X } VALUE '~U' . \n");
            ASSERT_EQ(r.programs.size(), 1u);
            // '"' is no currency sign: the default stays.
            EXPECT_EQ(r.programs[0].second, sign == '"' ? 0u : unsigned(sign));
        }
    }
}

// CURRENCY SIGN IS in SPECIAL-NAMES takes a literal of one character, also
// one that the marked source writes with "~"; its PICTURE strings then use the
// backslash. A double-byte character, or two characters, is no sign.
TEST_F(Pass1Test, CurrencySignClauseTakesOneCharacter) {
    // The literal comes first and then the sign that must be recorded, with 0 for a literal that
    // is no sign. The double-byte character and "$$" are both two bytes long and must both be
    // refused.
    const std::pair<std::string, unsigned> cases[] = {
        {"$", '$'}, {"~", '~'}, {"{", '{'}, {"|", '|'}, {"}", '}'}, {"\x83\x41", 0u}, {"$$", 0u},
    };
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\"");
    for (const auto& [literal, sign] : cases) {
        SCOPED_TRACE(literal);
        // The picture is written with two of the sign, or with two backslashes when the literal
        // sets no sign. For "$" that is "$$9.99". Both ways must end as the same picture with
        // backslashes, so one check serves all rows.
        const std::string pic = sign ? std::string(2, char(sign)) + "9.99" : "\\\\9.99";
        WriteAll(dir / "src.cbl",
                 Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. CU.", " ENVIRONMENT DIVISION.",
                        " CONFIGURATION SECTION.", " SPECIAL-NAMES.",
                        "     CURRENCY SIGN IS \"" + literal + "\".", " DATA DIVISION.",
                        " 01 AMT PIC " + pic + "."}));
        PassRun r = Run(dir / "src.cbl", &prof);
        // Holds for the refused literals too: a clause that sets no sign is passed over without a
        // message and does not raise the status.
        EXPECT_EQ(r.status, 0) << r.errors;
        ASSERT_EQ(r.programs.size(), 1u);
        EXPECT_EQ(r.programs[0].second, sign);
        // The C++ literal has four backslashes and stands for two in the text, one for each place
        // of the sign.
        EXPECT_NE(Squeeze(r.marked).find("{ Pic \\\\9.99 }"), std::string::npos) << r.marked;
    }
}

// Covers what only free form has: text from the first column on, "*>" comments, and a literal
// continued by a hyphen after its closing quote.
TEST_F(Pass1Test, FreeFormSource) {
    // The literal "ABC" goes on as "DEF" on the next line. One comment fills a line and another
    // follows a statement; EXIT starts in the first column, where a paragraph name could stand as
    // well.
    WriteAll(dir / "src.cbl",
             "IDENTIFICATION DIVISION.\nPROGRAM-ID. FREE1.\nDATA DIVISION.\nWORKING-STORAGE "
             "SECTION.\n01 A PIC X(20) VALUE \"ABC\"-\n\"DEF\".\n*> a comment line\nPROCEDURE "
             "DIVISION.\nMAIN-PARA.\n    DISPLAY A. *> trailing comment\nEXIT.\n    STOP RUN.\n");
    fs::path prof = Profile("", "-WC,\"SRF(FREE,FREE)\"");
    PassRun r = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(r.status, 0) << r.errors;
    // The continued literal becomes one, with the line end kept in braces between its parts. The
    // comment line leaves a bare line feed, the trailing comment leaves nothing. EXIT is written
    // as a plain statement without a paragraph mark, while MAIN-PARA gets one.
    EXPECT_EQ(
        Squeeze(r.marked),
        " \n {file \"@src.cbl\" 1 } {Div-h} IDENTIFICATION DIVISION . \n {Par-h} PROGRAM-ID . "
        "FREE1 . \n {Div-h} DATA DIVISION . \n {Sec-h} WORKING-STORAGE SECTION . \n 01 A PIC { "
        "Pic X(20) } VALUE \"ABC{\n }DEF\" . \n\n {Div-h} PROCEDURE DIVISION . \n {Par-h} "
        "MAIN-PARA . \n DISPLAY A . \n EXIT . \n STOP RUN . \n");
}

// A free-form paragraph header whose period stands on a later line keeps the
// line ends before its period, so the period is written on its own line.
TEST_F(Pass1Test, FreeFormParagraphPeriodOnALaterLine) {
    WriteAll(dir / "src.cbl",
             "ID DIVISION.\nPROGRAM-ID. F2.\nPROCEDURE DIVISION.\nMAIN-PARA\n   .\n"
             "    DISPLAY \"A\".\n");
    fs::path prof = Profile("", "-WC,\"SRF(FREE,FREE)\"");
    PassRun r = Run(dir / "src.cbl", &prof);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(Squeeze(Body(r.marked)),
              " {Div-h} ID DIVISION . \n {Par-h} PROGRAM-ID . F2 . \n {Div-h} PROCEDURE DIVISION "
              ". \n {Par-h} MAIN-PARA \n . \n DISPLAY \"A\" . \n");
}

// Free-form debugging lines (">>D") are comments unless WITH DEBUGGING MODE is
// in force; inside a continued literal they continue it only in that mode.
TEST_F(Pass1Test, FreeFormDebuggingLinesTable) {
    const struct {
        const char* name;
        const char* text;
        const char* marked;
        const char* errors;
    } cases[] = {
        {"without debugging mode",
         "ID DIVISION.\nPROGRAM-ID. D1.\nPROCEDURE DIVISION.\n>>D DISPLAY X.\n"
         "DISPLAY \"A\"-\n>>d \"B\".\n",
         " {Div-h} ID DIVISION . \n {Par-h} PROGRAM-ID . D1 . \n {Div-h} PROCEDURE DIVISION . \n\n "
         "DISPLAY \"A\" . \n\n",
         "@src.cbl (5): Corresponding quote is missing. Quote assumed.\n"
         "@src.cbl (5): Period is missing in the end of division, section, or paragraph. Period "
         "assumed.\n"},
        {"with debugging mode",
         "ID DIVISION.\nPROGRAM-ID. D2.\nENVIRONMENT DIVISION.\nCONFIGURATION SECTION.\n"
         "SOURCE-COMPUTER. X WITH DEBUGGING MODE.\nPROCEDURE DIVISION.\n>>D DISPLAY X.\n"
         "DISPLAY \"A\"-\n>>D \"B\".\n",
         " {Div-h} ID DIVISION . \n {Par-h} PROGRAM-ID . D2 . \n {Div-h} ENVIRONMENT DIVISION . \n "
         "{Sec-h} CONFIGURATION SECTION . \n {Par-h} SOURCE-COMPUTER . X WITH DEBUGGING MODE . \n "
         "{Div-h} PROCEDURE DIVISION . \n DISPLAY X . \n DISPLAY \"A{\n }B\" . \n",
         ""},
    };
    fs::path prof = Profile("", "-WC,\"SRF(FREE,FREE)\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / "src.cbl", c.text);
        PassRun r = Run(dir / "src.cbl", &prof);
        // The status is not compared; the marked text and the error list already tell the two
        // modes apart.
        EXPECT_EQ(Squeeze(Body(r.marked)), c.marked);
        EXPECT_EQ(r.errors, c.errors);
    }
}

// Where long lines are cut, in both forms, with tabs expanded and braces
// written as two characters before the cut.
TEST_F(Pass1Test, LineCutsWithTabsAndBracesTable) {
    // Long runs of one character make a cut easy to measure: the number of characters left shows
    // at which column the line ended.
    const std::string x200(200, 'X'), b60(60, '{');
    std::string s60;
    // Each opening brace is written as "~S", so the 60 braces become 120 characters in the marked
    // source.
    for (int i = 0; i < 60; ++i) s60 += "~S";
    // The start of the expected line, shared by the rows. It begins with the blank left after the
    // data division header, and the second one already includes the opening quote.
    const std::string pic8 = " 01 A PIC { Pic X(8) } VALUE ",
                      pic250 = " 05 A PIC { Pic X(250) } VALUE \"";
    // In the variable rows 228 characters of the literal fit. 60 braces take 120 of them and leave
    // 108 X's; ten tabs take 78 columns more than the single blank they replace and leave 150. In
    // the fixed row a brace counts once: the opening quote is in column 28, 36 letters and digits
    // follow, and 8 of the 10 braces reach column 72. The closing quote and the period lost by a
    // cut are supplied again.
    struct Cut {
        const char* name;
        // Used for both parts of the SRF option, so a row never mixes two forms.
        const char* form;
        std::string line;    // from the indicator column on
        std::string marked;  // squeezed, after the data division header
    } cases[] = {
        {"fixed: tabs push the literal past column 72", "FIX",
         " 01 A PIC X(8) VALUE\t\t\t\t\t\t\t\t\t\t\"ABCDEFGH\".", pic8 + ". \n"},
        {"fixed: a tab inside a literal", "FIX", " 01 A PIC X(8) VALUE \"AB\tCD\".",
         pic8 + "\"AB CD\" . \n"},
        {"fixed: braces at the end of the text area", "FIX",
         " 01 A PIC X(8) VALUE \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789{}{}{}{}{}\".",
         pic8 + "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~S~U~S~U~S~U~S~U\" . \n"},
        {"variable: a long line is cut", "VAR",
         "      05 A PIC X(250) VALUE \"" + x200 + x200 + "\".",
         pic250 + std::string(228, 'X') + "\" . \n"},
        {"variable: braces count twice", "VAR",
         "      05 A PIC X(250) VALUE \"" + b60 + x200 + "\".",
         pic250 + s60 + std::string(108, 'X') + "\" . \n"},
        {"variable: tabs before the cut", "VAR",
         "      05 A PIC X(250) VALUE\t\t\t\t\t\t\t\t\t\t\"" + x200 + "\".",
         pic250 + std::string(150, 'X') + "\" . \n"},
        {"variable: a tab inside a literal", "VAR", " 01 A PIC X(8) VALUE \"AB\t\tCD\".",
         pic8 + "\"AB CD\" . \n"},
    };
    for (const Cut& c : cases) {
        SCOPED_TRACE(c.name);
        // The line under test is always the fourth, after three short ones that no cut can touch.
        WriteAll(dir / "src.cbl", Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. T.",
                                         " DATA DIVISION.", c.line}));
        fs::path prof = Profile("", std::string("-WC,\"SRF(") + c.form + "," + c.form + ")\"");
        PassRun r = Run(dir / "src.cbl", &prof);
        const std::string m = Squeeze(r.marked);
        // The three lines in front are the same in all rows, so the comparison starts behind the
        // last header and the file record needs no handling.
        const size_t at = m.find("{Div-h} DATA DIVISION . \n");
        // Ends the test if the header is missing, since the next line adds 25 to this position.
        ASSERT_NE(at, std::string::npos) << r.marked;
        // 25 is the length of the header text searched for, from its brace to its line feed. The
        // messages are only printed, not compared, because a cut literal may bring repairs with
        // it.
        EXPECT_EQ(m.substr(at + 25), c.marked) << r.errors;
    }
}

// After END a plain word is written with it; a keyword goes back to the
// statement loop: a COPY is copied and an EXEC SQL block captured as after
// any other word. END stays on its own line.
TEST_F(Pass1Test, KeywordAfterEndIsHandled) {
    // The member lies beside the source, so the COPY in the second row finds it without an -I
    // option.
    WriteAll(dir / "ENDCODE.CBL", Fixed({"     MOVE 1 TO A."}));
    const struct {
        const char* name;
        const char* after;  // the line after "READ F AT END"
        const char* expected;
    } cases[] = {
        {"a word", "     DISPLAY 'X'.", " READ F AT \n END \n DISPLAY 'X' . \n"},
        {"COPY", "     COPY ENDCODE.", "MOVE 1 TO A . "},
        {"EXEC SQL", "     EXEC SQL DELETE FROM TBLX END-EXEC.", "{ Exec-sql \""},
    };
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // END and the word after it stand on different lines, so the pass has to look beyond the
        // line end to see whether a keyword follows.
        WriteAll(dir / "src.cbl",
                 Fixed({" IDENTIFICATION DIVISION.", " PROGRAM-ID. E.", " PROCEDURE DIVISION.",
                        " P.", "     READ F AT", "     END", c.after}));
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, 0) << r.errors;
        // "MOVE 1 TO A" exists only in the member, and the Exec-sql group appears only for a
        // captured block. If either keyword had been written out like a plain word, the fragment
        // would be missing.
        EXPECT_NE(Squeeze(r.marked).find(c.expected), std::string::npos) << r.marked;
    }
}

// The currency sign and the backslash trade places in a PICTURE string also
// when the sign is one of the characters the marked source writes with "~"
// ("{", "|", "~"): the PICTURE always comes out with the backslash.
TEST_F(Pass1Test, CurrencySignInPictureEvenWhenEscaped) {
    // Each sign is paired with the way the marked source writes it: "$" stays as it is, while the
    // other three become a tilde and a letter.
    const std::pair<char, const char*> cases[] = {
        {'$', "$"}, {'~', "~V"}, {'{', "~S"}, {'|', "~T"}};
    fs::path prof = Profile("", "-WC,\"SRF(FIX,FIX)\"");
    for (const auto& [sign, written] : cases) {
        SCOPED_TRACE(sign);
        const std::string s(1, sign);
        // The two pictures test the exchange in both directions: A uses the sign twice, B uses two
        // backslashes.
        WriteAll(dir / "src.cbl",
                 Fixed({"CBL CURRENCY(" + s + ")", " IDENTIFICATION DIVISION.", " PROGRAM-ID. P.",
                        " DATA DIVISION.", " 01 A PIC " + s + s + "9.99.", " 01 B PIC \\\\9."}));
        PassRun r = Run(dir / "src.cbl", &prof);
        EXPECT_EQ(r.status, 0) << r.errors;
        const std::string marked = Squeeze(r.marked);
        // Picture A must come out with backslashes whichever sign was set, so this text is the
        // same in every round.
        EXPECT_NE(marked.find("{ Pic \\\\9.99 }"), std::string::npos) << marked;
        // Picture B goes the other way: its backslashes become the sign in its written form. With
        // "{" as the sign the result is "~S~S9", two characters for each place.
        EXPECT_NE(marked.find("{ Pic " + std::string(written) + written + "9 }"), std::string::npos)
            << marked;
    }
}
