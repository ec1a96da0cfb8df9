// Layout-definition files shared by the tests of the libraries and programs
// that read and write them: a multi-layout, the body of a one-layout file
// and the oldest format.
#pragma once

namespace hvtest {

// A two-layout file in exactly the form the writer produces.
const char* const kMulti = R"(LAYOUT-VER=7
LAYOUT-NAME=SAMPLE
RECORD-NAME=REC
IN-DTYPE=DATA
OUT-DTYPE=CSV
IN-RECLENG=40
OUT-RECLENG=0
IN-NULLDSP=NO
OUT-NULLDSP=NO
IN-EUCKANA=JIS8
OUT-EUCKANA=EUC
IN-NONREVERSE=YES
OUT-NONREVERSE=NO
IN-NULLEND=YES
LAYOUT-COUNT=2
MLAYOUT-NAME=FIRST
COMP-CONDITION=EQ,1,2
COMP-MIN=01
COMP-MAX=
MIN-RECLENG=40
MOUT-RECLENG=0
ITEM-COUNT=4
ITEM=0;CODE,X;;1;2;0;0;,M;;0;2;0;0;Y,;;;;I,E;80,M,A
ITEM=0;GRP;2,,,,,,
ITEM=1;AMT,P;S;3;3;5;2;,V;TS;0;7;5;2;Y,Y;Y;;Y;,;,,E
ITEM=1;QTY,5;;6;2;4;0;,V;;0;5;4;0;,;;Y;;N,E;ff,,N
MLAYOUT-NAME=SECOND
COMP-CONDITION=NOT,1,2
COMP-MIN=01
COMP-MAX=
MIN-RECLENG=40
MOUT-RECLENG=0
ITEM-COUNT=1
ITEM=0;ALL,X;;1;40;0;0;,M;;0;40;0;0;,;;;;,;,,
)";

// The body of a one-layout file; the version line goes in front.
const char* const kSingleBody = R"(LAYOUT-NAME=ONE
RECORD-NAME=R1
IN-DTYPE=DATA
OUT-DTYPE=DATA
IN-RECLENG=12
OUT-RECLENG=14
IN-NULLDSP=NO
OUT-NULLDSP=YES
IN-EUCKANA=EUC
OUT-EUCKANA=EUC
IN-NONREVERSE=NO
OUT-NONREVERSE=NO
IN-NULLEND=NO
ITEM-COUNT=3
ITEM=0;K,X;;1;4;0;0;,X;;1;4;0;0;,;;;;,;,,
ITEM=0;T;2,,,,,,
ITEM=1;V,Z;TS;5;4;3;0;,Z;TS;5;4;3;0;,Y;;;;,;,,
)";

// The oldest format: group item counts instead of levels on repetition lines.
const char* const kOldest = R"(LAYOUT-VER=%d
LAYOUT-NAME=OLD
IN-DTYPE=DATA
OUT-DTYPE=CSV
IN-RECLENG=9
ITEM=0;A,X;;1;2;0;0;Y,M;;0;2;0;0;Y,;;;;,;,,
ITEM=R;3;2
ITEM=R;1;2
ITEM=2;B,Z;;3;2;2;0;Y,V;;0;2;2;0;Y,;;;;,;,,
ITEM=1;C,X;;5;1;0;0;,M;;0;1;0;0;,;;;;,;,,
ITEM=1;D,X;;6;1;0;0;,M;;0;1;0;0;,;;;;,;,,
ITEM=0;E,X;;9;1;0;0;,M;;0;1;0;0;,;;;;,;,,
)";

}  // namespace hvtest
