000100CBL ALPHAL CURRENCY($)
000200 identification division.
000300 program-id. lower.
000400 environment division.
000500 configuration section.
000600 special-names.
000700     decimal-point is comma.
000800 data division.
000900 01 a pic 9,99 value 3,5.
001000 01 b pic $$9.
001100 procedure division.
001200 p.
001300     move 1,5 to a
001400 note this is a note.
001500     stop run
001600 end program lower.
