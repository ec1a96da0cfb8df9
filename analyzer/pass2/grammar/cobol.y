/*
 * The COBOL grammar of the analyzer's syntax pass.
 *
 * Terminals are the token codes of the pass's vocabulary; they must not be
 * renumbered. Every rule carries one rule action, ACT(n), whose row in
 * actions.def says how the rule's tokens are composed, hidden, marked and
 * written; ACT(P) is a plain composition of all symbols. The build checks
 * each rule against the pattern of its action and rejects any conflict.
 *
 * Programs, divisions, entries, sentences and statements are structured
 * down to their phrases and operands: data-description clauses, the
 * operands, prepositions and phrases of the statements, identifiers with
 * their subscripts. Where the language leaves a part open to the
 * implementor or the part is rarely met (environment paragraphs, file and
 * report descriptions, report-group clauses, the communication and
 * report-writer statements, INSPECT, SORT and MERGE phrases) the grammar
 * takes a run of words, so that such programs still parse.
 */
%{
#ifndef ACT
#define ACT(n)
#endif
%}

%token T_ACCEPT 257
%token T_ACCESS 258
%token T_ACTUAL 259
%token T_ADD 260
%token T_ADVANCING 261
%token T_AFTER 262
%token T_ALL 263
%token T_ALPHABET 264
%token T_ALPHABETIC 265
%token T_ALPHABETIC_LOWER 266
%token T_ALPHABETIC_UPPER 267
%token T_ALPHANUMERIC 268
%token T_ALPHANUMERIC_EDITED 269
%token T_ALSO 270
%token T_ALTER 271
%token T_ALTERNATE 272
%token T_AND 273
%token T_ANY 274
%token T_APPLY 275
%token T_AREA 276
%token T_ASCENDING 277
%token T_ASSIGN 278
%token T_AT 279
%token T_AUTHOR 280
%token T_BEFORE 281
%token T_BEGINNING 282
%token T_BINARY 283
%token T_BIT 284
%token T_BLANK 285
%token T_BLOCK 286
%token T_BOOLEAN 287
%token T_BOTTOM 288
%token T_BY 289
%token T_CALL 290
%token T_CANCEL 291
%token T_CD 292
%token T_CF 293
%token T_CH 294
%token T_CHARACTER 295
%token T_CHARACTERS 296
%token T_CLASS 297
%token T_CLOSE 298
%token T_CODE 299
%token T_CODE_SET 300
%token T_COLLATING 301
%token T_COLUMN 302
%token T_COMMA 303
%token T_COMMON 304
%token T_COMMUNICATION 305
%token T_COMP 306
%token T_COMPUTE 307
%token T_COMP_1 308
%token T_COMP_2 309
%token T_COMP_3 310
%token T_COMP_4 311
%token T_COMP_5 312
%token T_CONFIGURATION 313
%token T_CONNECT 314
%token T_CONSTANT 315
%token T_CONTAINS 316
%token T_CONTENT 317
%token T_CONTINUE 318
%token T_CONTROL 319
%token T_CONVERTING 320
%token T_CORE_INDEX 321
%token T_CORRESPONDING 322
%token T_COUNT 323
%token T_CRP 324
%token T_CURRENCY 325
%token T_CURRENT 326
%token T_DATA 327
%token T_DATE 328
%token T_DATE_COMPILED 329
%token T_DATE_WRITTEN 330
%token T_DAY 331
%token T_DAY_OF_WEEK 332
%token T_DBCS 333
%token T_DB_EXCEPTION 334
%token T_DE 335
%token T_DEAD_LOCK 336
%token T_DEBUGGING 337
%token T_DECIMAL_POINT 338
%token T_DECLARATIVES 339
%token T_DELETE 340
%token T_DELIMITED 341
%token T_DELIMITER 342
%token T_DEPENDING 343
%token T_DESCENDING 344
%token T_DESTINATION 345
%token T_DESTINATION_1 346
%token T_DESTINATION_2 347
%token T_DESTINATION_3 348
%token T_DETAIL 349
%token T_DISABLE 350
%token T_DISCONNECT 351
%token T_DISP 352
%token T_DISPLAY 353
%token T_DIVIDE 354
%token T_DIVISION 355
%token T_DOWN 356
%token T_DUPLICATE 357
%token T_DUPLICATES 358
%token T_DYNAMIC 359
%token T_EGCS 360
%token T_EGI 361
%token T_ELSE 362
%token T_EMI 363
%token T_ENABLE 364
%token T_END 365
%token T_ENDING 366
%token T_END_ADD 367
%token T_END_CALL 368
%token T_END_COMPUTE 369
%token T_END_DELETE 370
%token T_END_DIVIDE 371
%token T_END_EVALUATE 372
%token T_END_IF 373
%token T_END_MULTIPLY 374
%token T_END_PERFORM 375
%token T_END_PROGRAM 376
%token T_END_READ 377
%token T_END_RECEIVE 378
%token T_END_RETURN 379
%token T_END_REWRITE 380
%token T_END_SEARCH 381
%token T_END_START 382
%token T_END_STRING 383
%token T_END_SUBTRACT 384
%token T_END_UNSTRING 385
%token T_END_WRITE 386
%token T_ENTER 387
%token T_ENTRY 388
%token T_ENVIRONMENT 389
%token T_EOP 390
%token T_ERASE 391
%token T_ERROR 392
%token T_ESI 393
%token T_EVALUATE 394
%token T_EVERY 395
%token T_EXAMINE 396
%token T_EXCEPTION 397
%token T_EXIT 398
%token T_EXOR 399
%token T_EXTEND 400
%token T_EXTERNAL 401
%token T_FALSE 402
%token T_FD 403
%token T_FILE_CONTROL 404
%token T_FILLER 405
%token T_FINAL 406
%token T_FIND 407
%token T_FINISH 408
%token T_FIRST 409
%token T_FOOTING 410
%token T_FOR 411
%token T_FORMAT 412
%token T_FORMATTED 413
%token T_FROM 414
%token T_FUNCTION 415
%token T_GENERATE 416
%token T_GET 417
%token T_GIVING 418
%token T_GLOBAL 419
%token T_GO 420
%token T_GOBACK 421
%token T_GROBAL 422
%token T_GROUP 423
%token T_HEADING 424
%token T_IDENTIFICATION 425
%token T_IF 426
%token T_IN 427
%token T_INDEX 428
%token T_INDEXED 429
%token T_INDICATE 430
%token T_INITIAL 431
%token T_INITIALIZE 432
%token T_INITIATE 433
%token T_INPUT 434
%token T_INPUT_OUTPUT 435
%token T_INSPECT 436
%token T_INSTALLATION 437
%token T_INTO 438
%token T_INVALID 439
%token T_IS 440
%token T_I_O 441
%token T_I_O_CONTROL 442
%token T_JUSTIFIED 443
%token T_KANJI 444
%token T_KEY 445
%token T_LABEL 446
%token T_LAST 447
%token T_LEADING 448
%token T_LEAVE 449
%token T_LEFT 450
%token T_LENGTH 451
%token T_LIMIT 452
%token T_LINAGE 453
%token T_LINE 454
%token T_LINKAGE 455
%token T_LOCK 456
%token T_MEMORY 457
%token T_MERGE 458
%token T_MESSAGE 459
%token T_MODE 460
%token T_MODE_1 461
%token T_MODE_2 462
%token T_MODE_3 463
%token T_MODIFY 464
%token T_MODULES 465
%token T_MOVE 466
%token T_MULTICON 467
%token T_MULTIPLE 468
%token T_MULTIPLY 469
%token T_NATIONAL 470
%token T_NATIONAL_EDITED 471
%token T_NATIVE 472
%token T_NEGATIVE 473
%token T_NEXT 474
%token T_NO 475
%token T_NOMINAL 476
%token T_NOT 477
%token T_NOTE 478
%token T_NUMBER 479
%token T_NUMERIC 480
%token T_NUMERIC_EDITED 481
%token T_OBJECT_COMPUTER 482
%token T_OCCURS 483
%token T_OF 484
%token T_OFF 485
%token T_OMITTED 486
%token T_ON 487
%token T_OPEN 488
%token T_OPTIONAL 489
%token T_OR 490
%token T_ORDER 491
%token T_ORGANIZATION 492
%token T_OUTPUT 493
%token T_OVERFLOW 494
%token T_OWNER 495
%token T_PACKED_DECIMAL 496
%token T_PAGE 497
%token T_PASSWORD 498
%token T_PERFORM 499
%token T_PF 500
%token T_PH 501
%token T_PICTURE 502
%token T_PLUS 503
%token T_POINTER 504
%token T_POSITION 505
%token T_POSITIONING 506
%token T_POSITIVE 507
%token T_PRINTING 508
%token T_PRIOR 509
%token T_PROCEDURE 510
%token T_PROCEDURES 511
%token T_PROCEED 512
%token T_PROCESSING 513
%token T_PROGRAM 514
%token T_PROGRAM_ID 515
%token T_PURGE 516
%token T_QUEUE 517
%token T_RANDOM 518
%token T_RANGE 519
%token T_RD 520
%token T_READ 521
%token T_READY 522
%token T_RECEIVE 523
%token T_RECORD 524
%token T_RECORDING 525
%token T_RECORD_OVERFLOW 526
%token T_REDEFINES 527
%token T_REEL 528
%token T_REFERENCE 529
%token T_REFERENCES 530
%token T_RELATIVE 531
%token T_RELEASE 532
%token T_REMAINDER 533
%token T_REMOVAL 534
%token T_RENAMES 535
%token T_REORG_CRITERIA 536
%token T_REPLACING 537
%token T_REPORT 538
%token T_REPORTING 539
%token T_REREAD 540
%token T_RERUN 541
%token T_RESERVE 542
%token T_RESET 543
%token T_RETURN 544
%token T_REVERSED 545
%token T_REWIND 546
%token T_REWRITE 547
%token T_RF 548
%token T_RH 549
%token T_RIGHT 550
%token T_ROUNDED 551
%token T_RUN 552
%token T_SAME 553
%token T_SAVED_AREA 554
%token T_SD 555
%token T_SEARCH 556
%token T_SECTION 557
%token T_SECURITY 558
%token T_SEGMENT 559
%token T_SEGMENT_LIMIT 560
%token T_SELECT 561
%token T_SELECTED 562
%token T_SELECTIVE 563
%token T_SEND 564
%token T_SENTENCE 565
%token T_SEPARATE 566
%token T_SEQUENCE 567
%token T_SEQUENTIAL 568
%token T_SESSION 569
%token T_SET 570
%token T_SIGN 571
%token T_SIZE 572
%token T_SORT 573
%token T_SORT_MERGE 574
%token T_SOURCE 575
%token T_SOURCE_COMPUTER 576
%token T_SPECIAL_NAMES 577
%token T_STANDARD 578
%token T_START 579
%token T_STATUS 580
%token T_STOP 581
%token T_STORE 582
%token T_STRING 583
%token T_SUB_QUEUE_1 584
%token T_SUB_QUEUE_2 585
%token T_SUB_QUEUE_3 586
%token T_SUBRANGE 587
%token T_SUBSCHEMA_NAME 588
%token T_SUBTRACT 589
%token T_SUM 590
%token T_SUPPRESS 591
%token T_SYMBOLIC 592
%token T_SYNCHRONIZED 593
%token T_TABLE 594
%token T_TALLYING 595
%token T_TAPE 596
%token T_TERMINAL 597
%token T_TERMINATE 598
%token T_TEST 599
%token T_TEXT 600
%token T_THEN 601
%token T_THROUGH 602
%token T_TIME 603
%token T_TIMES 604
%token T_TO 605
%token T_TOP 606
%token T_TOTALED 607
%token T_TOTALING 608
%token T_TRAILING 609
%token T_TRANSACTION 610
%token T_TRANSFORM 611
%token T_TRUE 612
%token T_TYPE 613
%token T_UNIT 614
%token T_UNLOCK 615
%token T_UNSTRING 616
%token T_UNTIL 617
%token T_UP 618
%token T_UPON 619
%token T_USAGE 620
%token T_USE 621
%token T_USING 622
%token T_VALUE 623
%token T_VARYING 624
%token T_WHEN 625
%token T_WITH 626
%token T_WITHIN 627
%token T_WORDS 628
%token T_WORKING_STORAGE 629
%token T_WRITE 630
%token T_WRITE_ONLY 631
%token T_ZERO 632
%token T_SPACE 633
%token T_HIGH_VALUE 634
%token T_LOW_VALUE 635
%token T_THAN 636
%token T_ANGLE 637
%token T_AUTOMATIC 638
%token T_BASED 639
%token T_BASED_STORAGE 640
%token T_CPI 641
%token T_DEGREES 642
%token T_EXCLUSIVE 643
%token T_FONT 644
%token T_FORM 645
%token T_MANUAL 646
%token T_MOCS 647
%token T_PADDING 648
%token T_PITCH 649
%token T_POINT 650
%token T_SCREEN 651
%token T_SOCS 652
%token T_STANDARD_1 653
%token T_TRACK_LIMIT 654
%token T_TRACK 655
%token T_OTHER 656
%token T_QUOTE 657
%token T_RECORDS 658
%token T_STANDARD_2 659
%token T_REMARKS 660
%token T_Figurative_NULL 661
%token T_AUTO 662
%token T_BACKGROUND_COLOR 663
%token T_BELL 664
%token T_BLINK 665
%token T_CRT 666
%token T_CURSOR 667
%token T_END_ACCEPT 668
%token T_END_DISPLAY 669
%token T_EOL 670
%token T_EOS 671
%token T_FOREGROUND_COLOR 672
%token T_FULL 673
%token T_HIGHLIGHT 674
%token T_LOWLIGHT 675
%token T_REQUIRED 676
%token T_REVERSE_VIDEO 677
%token T_SECURE 678
%token T_UNDERLINE 679
%token T_DCSQL 680
%token T_INCLUDE 681
%token T_SQL 682
%token T_EXEC 683
%token T_END_EXEC 684
%token T_Start_for 685
%token T_FILE_token 686
%token T_Numeric_Constants 687
%token T_String_constant 688
%token T_Sql_stmt_string 689
%token T_NOT_GT 690
%token T_NOT_LT 691
%token T_NOT_EQ 692
%token T_EQ 693
%token T_GT 694
%token T_G_EQ 695
%token T_LT 696
%token T_L_EQ 697
%token T_NOT_POSITIVE 698
%token T_NOT_NEGATIVE 699
%token T_NOT_ZERO 700
%token T_NOT_NUMERIC 701
%token T_NOT_ALPHABETIC 702
%token T_NOT_ALPHABETIC_LOWER 703
%token T_NOT_ALPHABETIC_UPPER 704
%token T_NOT_BOOLEAN 705
%token T_NOT_KANJI 706
%token T_NOT_DBCS 707
%token T_ON_SIZE_ERROR 708
%token T_NOT_ON_SIZE_ERROR 709
%token T_NOT_OVERFLOW 710
%token T_NOT_EXCEPTION 711
%token T_NOT_INVALID 712
%token T_NOT_END 713
%token T_NOT_EOP 714
%token T_Add 715
%token T_Sub 716
%token T_Mul 717
%token T_Div 718
%token T_Exp 719
%token T_Lp 720
%token T_ArrLp 721
%token T_RefLp 722
%token T_Rp 723
%token T_Div_h 724
%token T_Sec_h 725
%token T_Symbol 726
%token T_Par_h 727
%token T_Pict_string 728
%token T_Period 729
%token T_Comment_term 730
%token T_Collon 731
%token T_Begin_e 732
%token T_End_e 733
%token T_Character_type 734
%token T_Arw 735
%token T_E_OF_PROG 736


%expect 0
%expect-rr 0

%nonassoc LOW
/* TO after a clause's operands continues that clause (FROM X TO Y, OCCURS
 * 1 TO 5); standing first, it is a clause of its own (a screen item's TO). */
%right T_TO
%right T_ACCEPT T_ADD T_ALTER T_CALL T_CANCEL T_CLOSE T_COMPUTE T_CONTINUE T_DELETE T_DISABLE T_DISPLAY T_DIVIDE T_ENABLE T_ENTER T_ENTRY T_EVALUATE T_EXIT T_GENERATE T_GO T_GOBACK T_IF T_INITIALIZE T_INITIATE T_INSPECT T_MERGE T_MOVE T_MULTIPLY T_OPEN T_PERFORM T_PURGE T_READ T_RECEIVE T_RELEASE T_RETURN T_REWRITE T_SEARCH T_SEND T_SET T_SORT T_START T_STOP T_STRING T_SUBTRACT T_SUPPRESS T_TERMINATE T_UNSTRING T_USE T_WRITE T_EXEC T_EXAMINE T_TRANSFORM T_READY T_RESET T_ON_SIZE_ERROR T_NOT_ON_SIZE_ERROR T_END T_NOT_END T_INVALID T_NOT_INVALID T_EOP T_NOT_EOP T_OVERFLOW T_NOT_OVERFLOW T_EXCEPTION T_NOT_EXCEPTION T_END_ADD T_END_CALL T_END_COMPUTE T_END_DELETE T_END_DIVIDE T_END_EVALUATE T_END_IF T_END_MULTIPLY T_END_PERFORM T_END_PROGRAM T_END_READ T_END_RECEIVE T_END_RETURN T_END_REWRITE T_END_SEARCH T_END_START T_END_STRING T_END_SUBTRACT T_END_UNSTRING T_END_WRITE T_END_ACCEPT T_END_DISPLAY T_END_EXEC T_ELSE T_WHEN T_NEXT T_THEN T_Lp T_IN T_OF T_Div_h T_E_OF_PROG T_Symbol T_FILLER T_ON T_OFF T_IS T_NO T_WITH
/* A period after an embedded SQL statement in the data division ends that
 * statement rather than standing alone. */
%right T_Period

%start top

%%

top
    : compilation
    ;

compilation
    : programs { ACT(0) }
    ;

programs
    : program { ACT(15) }
    | programs program { ACT(16) }
    ;

/* A program: its identification division opens it; END PROGRAM closes it.
 * A program without END PROGRAM takes what follows as nested programs. */
program
    : program_open %prec LOW { ACT(1) }
    | program_open program_body %prec LOW { ACT(2) }
    | program_open program_close { ACT(2) }
    | program_open program_body program_close { ACT(155) }
    ;

program_open
    : id_head program_id { ACT(6) }
    | id_head program_id id_paragraphs { ACT(7) }
    ;

id_head
    : T_Div_h T_IDENTIFICATION T_DIVISION T_Period { ACT(P) }
    ;

program_id
    : T_Par_h T_PROGRAM_ID program_id_rest { ACT(P) }
    | T_PROGRAM_ID program_id_rest { ACT(P) }
    ;

program_id_rest
    : T_Period T_Symbol program_id_end { ACT(P) }
    | T_Period literal_name program_id_end { ACT(206) }
    ;

literal_name
    : T_String_constant { ACT(46) }
    ;

program_id_end
    : T_Period { ACT(46) }
    | program_attributes T_Period { ACT(P) }
    ;

program_attributes
    : program_attribute { ACT(15) }
    | program_attributes program_attribute { ACT(16) }
    ;

program_attribute
    : T_IS { ACT(46) }
    | T_COMMON { ACT(46) }
    | T_INITIAL { ACT(46) }
    | T_PROGRAM { ACT(46) }
    ;

id_paragraphs
    : id_paragraph { ACT(15) }
    | id_paragraphs id_paragraph { ACT(16) }
    ;

id_paragraph
    : T_Par_h comment_paragraph T_Period { ACT(P) }
    | T_Par_h comment_paragraph T_Period T_Comment_term { ACT(P) }
    ;

comment_paragraph
    : T_AUTHOR { ACT(46) }
    | T_INSTALLATION { ACT(46) }
    | T_DATE_WRITTEN { ACT(46) }
    | T_DATE_COMPILED { ACT(46) }
    | T_SECURITY { ACT(46) }
    | T_REMARKS { ACT(46) }
    ;

program_close
    : T_E_OF_PROG program_end_name { ACT(3) }
    | T_E_OF_PROG program_end_name period { ACT(4) }
    | T_E_OF_PROG literal_name period { ACT(5) }
    ;

program_end_name
    : T_Symbol { ACT(46) }
    ;

period
    : T_Period { ACT(46) }
    ;

program_body
    : division { ACT(15) }
    | program_body division { ACT(16) }
    ;

division
    : environment_division { ACT(15) }
    | data_division { ACT(15) }
    | procedure_division { ACT(15) }
    | program { ACT(15) }
    ;

/* ---------------- environment division ---------------- */

environment_division
    : environment_head { ACT(15) }
    | environment_head environment_items { ACT(16) }
    ;

environment_head
    : T_Div_h T_ENVIRONMENT T_DIVISION period { ACT(83) }
    ;

environment_items
    : environment_item { ACT(1) }
    | environment_items environment_item { ACT(2) }
    ;

environment_item
    : T_Sec_h gtoks T_Period { ACT(P) }
    | T_Par_h gtoks T_Period { ACT(P) }
    | gtoks T_Period { ACT(P) }
    | select_entry T_Period { ACT(P) }
    | io_clauses T_Period { ACT(P) }
    | error T_Period { ACT(P) }
    ;

/* The clauses of I-O-CONTROL: SAME [AREA] names the files sharing an area;
 * RERUN, MULTIPLE FILE TAPE and APPLY are runs of words whose names are
 * plain. */
io_clauses
    : io_clause { ACT(15) }
    | io_clauses io_clause { ACT(16) }
    ;

io_clause
    : same_head data_names { ACT(16) }
    | same_head T_FOR data_names { ACT(P) }
    | same_head T_AREA data_names { ACT(P) }
    | same_head T_AREA T_FOR data_names { ACT(P) }
    | T_RERUN rerun_words { ACT(39) }
    | T_MULTIPLE T_FILE_token multiple_words { ACT(26) }
    | T_APPLY apply_words { ACT(39) }
    ;

same_head
    : T_SAME { ACT(46) }
    | T_SAME T_RECORD { ACT(11) }
    | T_SAME T_SORT { ACT(11) }
    | T_SAME T_SORT_MERGE { ACT(11) }
    ;

apply_words
    : apply_word { ACT(15) }
    | apply_words apply_word { ACT(16) }
    ;

apply_word
    : T_WRITE_ONLY { ACT(46) }
    | T_RECORD_OVERFLOW { ACT(46) }
    | T_CORE_INDEX { ACT(46) }
    | T_REORG_CRITERIA { ACT(46) }
    | T_MULTICON { ACT(46) }
    | T_SAVED_AREA { ACT(46) }
    | T_ON { ACT(46) }
    | T_TO { ACT(46) }
    | T_Symbol { ACT(46) }
    ;

rerun_words
    : rerun_word { ACT(15) }
    | rerun_words rerun_word { ACT(16) }
    ;

rerun_word
    : T_ON { ACT(46) }
    | T_EVERY { ACT(46) }
    | T_END { ACT(46) }
    | T_OF { ACT(46) }
    | T_REEL { ACT(46) }
    | T_UNIT { ACT(46) }
    | T_RECORD { ACT(46) }
    | T_RECORDS { ACT(46) }
    | T_Numeric_Constants { ACT(46) }
    | T_Symbol { ACT(46) }
    ;

multiple_words
    : multiple_word { ACT(15) }
    | multiple_words multiple_word { ACT(16) }
    ;

multiple_word
    : T_TAPE { ACT(46) }
    | T_CONTAINS { ACT(46) }
    | T_POSITION { ACT(46) }
    | T_Numeric_Constants { ACT(46) }
    | T_Symbol { ACT(46) }
    ;

/* A file-control entry: SELECT [OPTIONAL] file and its clauses. The file
 * name is declared here and stays a plain name; the keys and the status
 * item are data references; the FORMAT item and the SYMBOLIC DESTINATION
 * stay plain names. */
select_entry
    : T_SELECT select_name { ACT(39) }
    | T_SELECT select_name select_clauses { ACT(24) }
    ;

select_name
    : T_Symbol { ACT(46) }
    | T_OPTIONAL T_Symbol { ACT(11) }
    ;

select_clauses
    : select_clause { ACT(15) }
    | select_clauses select_clause { ACT(16) }
    ;

select_clause
    : T_ASSIGN assign_names { ACT(39) }
    | T_ASSIGN T_TO assign_names { ACT(26) }
    | T_RESERVE T_Numeric_Constants { ACT(11) }
    | T_RESERVE T_Numeric_Constants T_AREA { ACT(29) }
    | organization_kind { ACT(15) }
    | T_ORGANIZATION organization_kind { ACT(39) }
    | T_ORGANIZATION T_IS organization_kind { ACT(26) }
    | access_words access_kind { ACT(16) }
    | T_RECORD key_is data_ref { ACT(P) }
    | T_RECORD T_DELIMITER is_word delimiter_kind { ACT(P) }
    | alternate_words key_is data_ref %prec LOW { ACT(P) }
    | alternate_words key_is data_ref duplicates_words { ACT(P) }
    | T_RELATIVE key_is data_ref { ACT(P) }
    | T_ACTUAL key_is data_ref { ACT(P) }
    | T_NOMINAL key_is data_ref { ACT(P) }
    | T_PASSWORD is_word data_ref { ACT(P) }
    | status_words is_word data_ref %prec LOW { ACT(P) }
    | status_words is_word data_ref data_ref { ACT(P) }
    | T_PADDING padding_words operand { ACT(P) }
    | T_FORMAT is_word T_Symbol { ACT(P) }
    | T_SYMBOLIC T_DESTINATION is_word T_Symbol { ACT(P) }
    | T_SYMBOLIC T_DESTINATION is_word T_String_constant { ACT(P) }
    | lock_words lock_kind { ACT(P) }
    | lock_words lock_kind lock_phrase { ACT(P) }
    | T_TRACK_LIMIT is_word T_Numeric_Constants { ACT(P) }
    | T_TRACK_LIMIT is_word T_Numeric_Constants T_TRACK { ACT(P) }
    | transaction_words is_word clause_value { ACT(P) }
    ;

/* LOCK MODE IS MANUAL | AUTOMATIC | EXCLUSIVE [WITH LOCK ON [MULTIPLE]
 * RECORDS], TRACK-LIMIT IS n TRACKS and the clauses of a transaction file
 * (a keyword or two, then a name or a nonnumeric literal, written as is). */
lock_words
    : T_LOCK T_MODE is_word { ACT(P) }
    ;

lock_kind
    : T_MANUAL { ACT(46) }
    | T_AUTOMATIC { ACT(46) }
    | T_EXCLUSIVE { ACT(46) }
    ;

lock_phrase
    : T_WITH T_LOCK T_ON lock_records { ACT(P) }
    ;

lock_records
    : T_RECORD { ACT(46) }
    | T_RECORDS { ACT(46) }
    | T_MULTIPLE T_RECORD { ACT(11) }
    | T_MULTIPLE T_RECORDS { ACT(11) }
    ;

transaction_words
    : T_GROUP { ACT(46) }
    | T_DESTINATION { ACT(46) }
    | T_DESTINATION_1 { ACT(46) }
    | T_DESTINATION_2 { ACT(46) }
    | T_DESTINATION_3 { ACT(46) }
    | T_PROCESSING T_MODE { ACT(11) }
    | T_SELECTED T_FUNCTION { ACT(11) }
    | T_UNIT T_CONTROL { ACT(11) }
    | T_MESSAGE T_MODE { ACT(11) }
    | T_END T_KEY { ACT(11) }
    | T_SESSION T_CONTROL { ACT(11) }
    | T_PROCESSING T_CONTROL { ACT(11) }
    ;

clause_value
    : T_Symbol { ACT(46) }
    | T_String_constant { ACT(46) }
    ;

assign_names
    : assign_name { ACT(15) }
    | assign_names assign_name { ACT(16) }
    ;

assign_name
    : T_Symbol { ACT(46) }
    | T_String_constant { ACT(46) }
    ;

organization_kind
    : T_SEQUENTIAL { ACT(46) }
    | T_LINE T_SEQUENTIAL { ACT(11) }
    | T_INDEXED { ACT(46) }
    | T_RELATIVE %prec LOW { ACT(46) }
    ;

access_words
    : T_ACCESS { ACT(46) }
    | T_ACCESS T_MODE { ACT(11) }
    | T_ACCESS T_IS { ACT(11) }
    | T_ACCESS T_MODE T_IS { ACT(29) }
    ;

access_kind
    : T_SEQUENTIAL { ACT(46) }
    | T_RANDOM { ACT(46) }
    | T_DYNAMIC { ACT(46) }
    ;

delimiter_kind
    : T_STANDARD_1 { ACT(46) }
    | T_Symbol { ACT(46) }
    ;

alternate_words
    : T_ALTERNATE { ACT(46) }
    | T_ALTERNATE T_RECORD { ACT(11) }
    ;

duplicates_words
    : T_DUPLICATES { ACT(46) }
    | T_WITH T_DUPLICATES { ACT(11) }
    ;

status_words
    : T_STATUS { ACT(46) }
    | T_FILE_token T_STATUS { ACT(11) }
    ;

padding_words
    : is_word { ACT(15) }
    | T_CHARACTER is_word { ACT(39) }
    ;

/* ---------------- data division ---------------- */

data_division
    : data_head { ACT(15) }
    | data_head data_items { ACT(16) }
    ;

data_head
    : T_Div_h T_DATA T_DIVISION period { ACT(83) }
    ;

data_items
    : data_item { ACT(1) }
    | data_items data_item { ACT(2) }
    ;

/* A separator period standing alone between entries is redundant: it is
 * read and dropped, as compilers do (a copied member whose last entry ends
 * with a period may be followed by one). */
data_item
    : T_Sec_h gtoks T_Period { ACT(325) }
    | T_Period { ACT(90) }
    | file_entry { ACT(324) }
    | data_entry { ACT(15) }
    | exec_sql T_Period { ACT(P) }
    | exec_sql %prec LOW { ACT(15) }
    | error T_Period { ACT(P) }
    ;

/* FD and SD entries: the file name (declared, a plain name) and the file
 * clauses, whose data names are data references. RD entries: the report
 * name, CODE, CONTROLS (data references) and PAGE. CD entries are runs of
 * words. */
file_entry
    : T_FD T_Symbol T_Period { ACT(29) }
    | T_FD T_Symbol file_clauses T_Period { ACT(P) }
    | T_SD T_Symbol T_Period { ACT(29) }
    | T_SD T_Symbol file_clauses T_Period { ACT(P) }
    | T_RD T_Symbol T_Period { ACT(29) }
    | T_RD T_Symbol report_clauses T_Period { ACT(P) }
    | T_CD fd_clauses T_Period { ACT(P) }
    ;

file_clauses
    : file_clause { ACT(15) }
    | global_clause { ACT(113) }
    | external_clause { ACT(112) }
    | file_clauses file_clause { ACT(16) }
    | file_clauses global_clause { ACT(117) }
    | file_clauses external_clause { ACT(116) }
    ;

file_clause
    : T_BLOCK file_size_words { ACT(39) }
    | record_head file_size_words %prec LOW { ACT(16) }
    | record_head file_size_words T_DEPENDING on_word data_ref { ACT(P) }
    | T_LABEL records_word is_word label_values { ACT(P) }
    | T_DATA records_word is_word data_names { ACT(P) }
    | T_VALUE T_OF value_of_items { ACT(26) }
    | T_CODE_SET is_word T_Symbol { ACT(P) }
    | T_REPORT is_word data_names { ACT(P) }
    | T_LINAGE linage_words { ACT(39) }
    | T_LINAGE T_IS linage_words { ACT(26) }
    | T_RECORDING T_MODE is_word T_Symbol { ACT(P) }
    ;

report_clauses
    : report_clause { ACT(15) }
    | global_clause { ACT(113) }
    | report_clauses report_clause { ACT(16) }
    | report_clauses global_clause { ACT(117) }
    ;

report_clause
    : T_CODE is_word operand { ACT(P) }
    | T_CONTROL is_word control_names { ACT(P) }
    | T_PAGE page_words { ACT(39) }
    ;

control_names
    : T_FINAL { ACT(46) }
    | data_names { ACT(15) }
    | T_FINAL data_names { ACT(39) }
    ;

page_words
    : page_word { ACT(15) }
    | page_words page_word { ACT(16) }
    ;

page_word
    : T_Numeric_Constants { ACT(46) }
    | T_LIMIT %prec LOW { ACT(46) }
    | T_LIMIT T_IS { ACT(11) }
    | T_LINE { ACT(46) }
    | T_HEADING { ACT(46) }
    | T_FIRST { ACT(46) }
    | T_LAST { ACT(46) }
    | T_DETAIL { ACT(46) }
    | T_FOOTING { ACT(46) }
    ;

/* BLOCK CONTAINS and RECORD CONTAINS / IS VARYING IN SIZE: sizes and words. */
file_size_words
    : file_size_word { ACT(15) }
    | file_size_words file_size_word { ACT(16) }
    ;

file_size_word
    : T_Numeric_Constants { ACT(46) }
    | T_CONTAINS { ACT(46) }
    | T_VARYING { ACT(46) }
    | T_IN { ACT(46) }
    | T_SIZE { ACT(46) }
    | T_FROM { ACT(46) }
    | T_TO { ACT(46) }
    | T_CHARACTERS { ACT(46) }
    | T_RECORDS { ACT(46) }
    ;

record_head
    : T_RECORD { ACT(46) }
    | T_RECORD T_IS { ACT(11) }
    ;

records_word
    : T_RECORD { ACT(46) }
    | T_RECORDS { ACT(46) }
    ;

label_values
    : T_STANDARD { ACT(46) }
    | T_OMITTED { ACT(46) }
    | data_names { ACT(15) }
    ;

value_of_items
    : value_of_item { ACT(15) }
    | value_of_items value_of_item { ACT(16) }
    ;

value_of_item
    : T_Symbol is_word value_of_value { ACT(P) }
    ;

value_of_value
    : data_ref { ACT(15) }
    | literal_value { ACT(15) }
    ;

/* LINAGE: the page body, WITH FOOTING AT, LINES AT TOP and AT BOTTOM. */
linage_words
    : linage_word { ACT(15) }
    | linage_words linage_word { ACT(16) }
    ;

linage_word
    : data_ref { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    | T_LINE { ACT(46) }
    | T_WITH { ACT(46) }
    | T_FOOTING { ACT(46) }
    | T_AT { ACT(46) }
    | T_TOP { ACT(46) }
    | T_BOTTOM { ACT(46) }
    ;

/* A data-description entry: level number, name or FILLER or none, clauses.
 * The name and its attributes are recorded in the program's scope. */
data_entry
    : entry_lead entry_end { ACT(100) }
    ;

entry_lead
    : T_Numeric_Constants %prec LOW { ACT(102) }
    | T_Numeric_Constants entry_name { ACT(106) }
    ;

entry_name
    : T_Symbol { ACT(110) }
    | T_FILLER { ACT(111) }
    ;

entry_end
    : T_Period { ACT(46) }
    | entry_clause_run T_Period { ACT(P) }
    ;

/* CHARACTER TYPE in the clauses becomes one Character-type token. */
entry_clause_run
    : entry_clauses { ACT(115) }
    ;

entry_clauses
    : entry_clause { ACT(15) }
    | occurs_clause { ACT(114) }
    | global_clause { ACT(113) }
    | external_clause { ACT(112) }
    | entry_clauses entry_clause { ACT(16) }
    | entry_clauses occurs_clause { ACT(118) }
    | entry_clauses global_clause { ACT(117) }
    | entry_clauses external_clause { ACT(116) }
    ;

entry_clause
    : redefines_clause { ACT(15) }
    | picture_clause { ACT(15) }
    | usage_clause { ACT(15) }
    | sign_clause { ACT(15) }
    | sync_clause { ACT(15) }
    | justified_clause { ACT(15) }
    | blank_clause { ACT(15) }
    | value_clause { ACT(15) }
    | renames_clause { ACT(15) }
    | report_item_clause { ACT(15) }
    | other_clause %prec LOW { ACT(15) }
    ;

/* The report-group clauses that name data: SOURCE, SUM ... UPON, RESET ON. */
report_item_clause
    : T_SOURCE identifier { ACT(39) }
    | T_SOURCE T_IS identifier { ACT(26) }
    | T_SUM identifiers %prec LOW { ACT(39) }
    | T_SUM identifiers T_UPON data_names { ACT(P) }
    | T_RESET on_word data_ref { ACT(P) }
    | T_RESET on_word T_FINAL { ACT(P) }
    ;

redefines_clause
    : T_REDEFINES data_ref { ACT(39) }
    ;

picture_clause
    : T_PICTURE T_Pict_string { ACT(11) }
    | T_PICTURE T_IS T_Pict_string { ACT(29) }
    ;

usage_clause
    : usage_word { ACT(15) }
    | T_USAGE usage_word { ACT(39) }
    | T_USAGE T_IS usage_word { ACT(26) }
    ;

usage_word
    : T_BINARY { ACT(46) }
    | T_COMP { ACT(46) }
    | T_COMP_1 { ACT(46) }
    | T_COMP_2 { ACT(46) }
    | T_COMP_3 { ACT(46) }
    | T_COMP_4 { ACT(46) }
    | T_COMP_5 { ACT(46) }
    | T_DISPLAY { ACT(46) }
    | T_INDEX { ACT(46) }
    | T_PACKED_DECIMAL { ACT(46) }
    | T_POINTER { ACT(46) }
    | T_BIT { ACT(46) }
    ;

/* [SIGN IS] LEADING or TRAILING [SEPARATE]; a CHARACTER after SEPARATE is
 * a word of its own. */
sign_clause
    : sign_position { ACT(15) }
    | sign_position T_SEPARATE { ACT(10) }
    | T_SIGN sign_position { ACT(39) }
    | T_SIGN sign_position T_SEPARATE { ACT(25) }
    | T_SIGN T_IS sign_position { ACT(26) }
    | T_SIGN T_IS sign_position T_SEPARATE { ACT(P) }
    ;

sign_position
    : T_LEADING { ACT(46) }
    | T_TRAILING { ACT(46) }
    ;

sync_clause
    : T_SYNCHRONIZED { ACT(46) }
    | T_SYNCHRONIZED T_LEFT { ACT(11) }
    | T_SYNCHRONIZED T_RIGHT { ACT(11) }
    ;

justified_clause
    : T_JUSTIFIED { ACT(46) }
    | T_JUSTIFIED T_RIGHT { ACT(11) }
    ;

/* BLANK WHEN ZERO, and BLANK SCREEN of a screen item. */
blank_clause
    : T_BLANK T_ZERO { ACT(11) }
    | T_BLANK T_WHEN T_ZERO { ACT(29) }
    | T_BLANK T_SCREEN { ACT(11) }
    ;

/* VALUE IS / VALUES ARE: literals, symbolic-constant names and ranges. */
value_clause
    : T_VALUE value_items { ACT(39) }
    | T_VALUE T_IS value_items { ACT(26) }
    ;

value_items
    : value_item { ACT(15) }
    | value_items value_item { ACT(16) }
    ;

value_item
    : operand_literal { ACT(15) }
    | operand_literal T_THROUGH operand_literal { ACT(20) }
    ;

operand_literal
    : literal_value { ACT(15) }
    | T_Symbol { ACT(46) }
    | T_Add T_Numeric_Constants { ACT(11) }
    | T_Sub T_Numeric_Constants { ACT(11) }
    ;

renames_clause
    : T_RENAMES data_ref { ACT(39) }
    | T_RENAMES data_ref T_THROUGH data_ref { ACT(47) }
    ;

global_clause
    : T_GLOBAL { ACT(46) }
    | T_IS T_GLOBAL { ACT(11) }
    ;

external_clause
    : T_EXTERNAL { ACT(46) }
    | T_IS T_EXTERNAL { ACT(11) }
    ;

/* OCCURS: the count or range, DEPENDING ON, the keys and the index names.
 * The names that the clauses refer to (REDEFINES, RENAMES, DEPENDING ON,
 * KEY IS) are written as data references. */
occurs_clause
    : T_OCCURS occurs_count { ACT(39) }
    | T_OCCURS occurs_count occurs_phrases { ACT(24) }
    ;

occurs_count
    : T_Numeric_Constants %prec LOW { ACT(46) }
    | T_Numeric_Constants T_TIMES { ACT(11) }
    | T_Numeric_Constants T_TO T_Numeric_Constants { ACT(29) }
    | T_Numeric_Constants T_TO T_Numeric_Constants T_TIMES { ACT(55) }
    | data_ref T_TIMES { ACT(P) }
    | T_Numeric_Constants T_TO data_ref T_TIMES { ACT(P) }
    ;

occurs_phrases
    : occurs_phrase { ACT(15) }
    | occurs_phrases occurs_phrase { ACT(16) }
    ;

occurs_phrase
    : T_DEPENDING on_word data_ref { ACT(P) }
    | key_order key_is data_names { ACT(13) }
    | T_INDEXED index_names { ACT(39) }
    | T_INDEXED T_BY index_names { ACT(26) }
    ;

/* Index names are declared here: written as plain names. */
index_names
    : T_Symbol { ACT(46) }
    | index_names T_Symbol { ACT(10) }
    ;

key_order
    : T_ASCENDING { ACT(46) }
    | T_DESCENDING { ACT(46) }
    ;

key_is
    : { ACT(302) }
    | T_KEY { ACT(46) }
    | T_KEY T_IS { ACT(11) }
    | T_IS { ACT(46) }
    ;

data_names
    : data_ref { ACT(15) }
    | data_names data_ref { ACT(16) }
    ;

/* The other clauses (report groups, character types, extensions): a
 * reserved word with the names and literals that follow it. An IS after
 * such a clause stays with it; a GLOBAL or EXTERNAL after that IS is still
 * a clause of its own. */
other_clause
    : clause_keyword { ACT(15) }
    | other_clause clause_operand { ACT(16) }
    ;

clause_operand
    : T_Symbol { ACT(46) }
    | T_Numeric_Constants { ACT(46) }
    | T_String_constant { ACT(46) }
    | T_Pict_string { ACT(46) }
    | T_FILLER { ACT(46) }
    | T_IS { ACT(46) }
    | T_OF { ACT(46) }
    | T_IN { ACT(46) }
    | T_TO { ACT(46) }
    | T_BY { ACT(46) }
    | T_TIMES { ACT(46) }
    | T_THROUGH { ACT(46) }
    | T_ALL { ACT(46) }
    | T_LEFT { ACT(46) }
    | T_RIGHT { ACT(46) }
    | T_ZERO { ACT(46) }
    | T_SPACE { ACT(46) }
    | T_HIGH_VALUE { ACT(46) }
    | T_LOW_VALUE { ACT(46) }
    | T_QUOTE { ACT(46) }
    | T_Figurative_NULL { ACT(46) }
    | T_Add { ACT(46) }
    | T_Sub { ACT(46) }
    | T_Lp { ACT(46) }
    | T_Rp { ACT(46) }
    ;

clause_keyword
    : T_ACCEPT { ACT(46) }
    | T_ACCESS { ACT(46) }
    | T_ACTUAL { ACT(46) }
    | T_ADD { ACT(46) }
    | T_ADVANCING { ACT(46) }
    | T_AFTER { ACT(46) }
    | T_ALPHABET { ACT(46) }
    | T_ALPHABETIC { ACT(46) }
    | T_ALPHABETIC_LOWER { ACT(46) }
    | T_ALPHABETIC_UPPER { ACT(46) }
    | T_ALPHANUMERIC { ACT(46) }
    | T_ALPHANUMERIC_EDITED { ACT(46) }
    | T_ALSO { ACT(46) }
    | T_ALTER { ACT(46) }
    | T_ALTERNATE { ACT(46) }
    | T_AND { ACT(46) }
    | T_ANY { ACT(46) }
    | T_APPLY { ACT(46) }
    | T_AREA { ACT(46) }
    | T_ASSIGN { ACT(46) }
    | T_AT { ACT(46) }
    | T_AUTHOR { ACT(46) }
    | T_BEFORE { ACT(46) }
    | T_BEGINNING { ACT(46) }
    | T_BLOCK { ACT(46) }
    | T_BOOLEAN { ACT(46) }
    | T_BOTTOM { ACT(46) }
    | T_CALL { ACT(46) }
    | T_CANCEL { ACT(46) }
    | T_CD { ACT(46) }
    | T_CF { ACT(46) }
    | T_CH { ACT(46) }
    | T_CHARACTER { ACT(46) }
    | T_CHARACTERS { ACT(46) }
    | T_CLOSE { ACT(46) }
    | T_CODE { ACT(46) }
    | T_CODE_SET { ACT(46) }
    | T_COLLATING { ACT(46) }
    | T_COLUMN { ACT(46) }
    | T_COMMA { ACT(46) }
    | T_COMMON { ACT(46) }
    | T_COMMUNICATION { ACT(46) }
    | T_COMPUTE { ACT(46) }
    | T_CONFIGURATION { ACT(46) }
    | T_CONNECT { ACT(46) }
    | T_CONSTANT { ACT(46) }
    | T_CONTAINS { ACT(46) }
    | T_CONTENT { ACT(46) }
    | T_CONTINUE { ACT(46) }
    | T_CONTROL { ACT(46) }
    | T_CONVERTING { ACT(46) }
    | T_CORE_INDEX { ACT(46) }
    | T_CORRESPONDING { ACT(46) }
    | T_COUNT { ACT(46) }
    | T_CRP { ACT(46) }
    | T_CURRENCY { ACT(46) }
    | T_CURRENT { ACT(46) }
    | T_DATA { ACT(46) }
    | T_DATE { ACT(46) }
    | T_DATE_COMPILED { ACT(46) }
    | T_DATE_WRITTEN { ACT(46) }
    | T_DAY { ACT(46) }
    | T_DAY_OF_WEEK { ACT(46) }
    | T_DBCS { ACT(46) }
    | T_DB_EXCEPTION { ACT(46) }
    | T_DE { ACT(46) }
    | T_DEAD_LOCK { ACT(46) }
    | T_DEBUGGING { ACT(46) }
    | T_DECIMAL_POINT { ACT(46) }
    | T_DECLARATIVES { ACT(46) }
    | T_DELETE { ACT(46) }
    | T_DELIMITED { ACT(46) }
    | T_DELIMITER { ACT(46) }
    | T_DESTINATION { ACT(46) }
    | T_DESTINATION_1 { ACT(46) }
    | T_DESTINATION_2 { ACT(46) }
    | T_DESTINATION_3 { ACT(46) }
    | T_DETAIL { ACT(46) }
    | T_DISABLE { ACT(46) }
    | T_DISCONNECT { ACT(46) }
    | T_DISP { ACT(46) }
    | T_DIVIDE { ACT(46) }
    | T_DIVISION { ACT(46) }
    | T_DOWN { ACT(46) }
    | T_DUPLICATE { ACT(46) }
    | T_DUPLICATES { ACT(46) }
    | T_DYNAMIC { ACT(46) }
    | T_EGCS { ACT(46) }
    | T_EGI { ACT(46) }
    | T_ELSE { ACT(46) }
    | T_EMI { ACT(46) }
    | T_ENABLE { ACT(46) }
    | T_END { ACT(46) }
    | T_ENDING { ACT(46) }
    | T_END_ADD { ACT(46) }
    | T_END_CALL { ACT(46) }
    | T_END_COMPUTE { ACT(46) }
    | T_END_DELETE { ACT(46) }
    | T_END_DIVIDE { ACT(46) }
    | T_END_EVALUATE { ACT(46) }
    | T_END_IF { ACT(46) }
    | T_END_MULTIPLY { ACT(46) }
    | T_END_PERFORM { ACT(46) }
    | T_END_PROGRAM { ACT(46) }
    | T_END_READ { ACT(46) }
    | T_END_RECEIVE { ACT(46) }
    | T_END_RETURN { ACT(46) }
    | T_END_REWRITE { ACT(46) }
    | T_END_SEARCH { ACT(46) }
    | T_END_START { ACT(46) }
    | T_END_STRING { ACT(46) }
    | T_END_SUBTRACT { ACT(46) }
    | T_END_UNSTRING { ACT(46) }
    | T_END_WRITE { ACT(46) }
    | T_ENTER { ACT(46) }
    | T_ENTRY { ACT(46) }
    | T_ENVIRONMENT { ACT(46) }
    | T_EOP { ACT(46) }
    | T_ERASE { ACT(46) }
    | T_ERROR { ACT(46) }
    | T_ESI { ACT(46) }
    | T_EVALUATE { ACT(46) }
    | T_EVERY { ACT(46) }
    | T_EXAMINE { ACT(46) }
    | T_EXCEPTION { ACT(46) }
    | T_EXIT { ACT(46) }
    | T_EXOR { ACT(46) }
    | T_EXTEND { ACT(46) }
    | T_FALSE { ACT(46) }
    | T_FD { ACT(46) }
    | T_FILE_CONTROL { ACT(46) }
    | T_FINAL { ACT(46) }
    | T_FIND { ACT(46) }
    | T_FINISH { ACT(46) }
    | T_FIRST { ACT(46) }
    | T_FOOTING { ACT(46) }
    | T_FOR { ACT(46) }
    | T_FORMAT { ACT(46) }
    | T_FORMATTED { ACT(46) }
    | T_FROM { ACT(46) }
    | T_GENERATE { ACT(46) }
    | T_GET { ACT(46) }
    | T_GIVING { ACT(46) }
    | T_GO { ACT(46) }
    | T_GOBACK { ACT(46) }
    | T_GROBAL { ACT(46) }
    | T_GROUP { ACT(46) }
    | T_HEADING { ACT(46) }
    | T_IDENTIFICATION { ACT(46) }
    | T_IF { ACT(46) }
    | T_INDICATE { ACT(46) }
    | T_INITIAL { ACT(46) }
    | T_INITIALIZE { ACT(46) }
    | T_INITIATE { ACT(46) }
    | T_INPUT { ACT(46) }
    | T_INPUT_OUTPUT { ACT(46) }
    | T_INSPECT { ACT(46) }
    | T_INSTALLATION { ACT(46) }
    | T_INTO { ACT(46) }
    | T_INVALID { ACT(46) }
    | T_I_O { ACT(46) }
    | T_I_O_CONTROL { ACT(46) }
    | T_KANJI { ACT(46) }
    | T_LABEL { ACT(46) }
    | T_LAST { ACT(46) }
    | T_LEAVE { ACT(46) }
    | T_LENGTH { ACT(46) }
    | T_LIMIT { ACT(46) }
    | T_LINAGE { ACT(46) }
    | T_LINE { ACT(46) }
    | T_LINKAGE { ACT(46) }
    | T_LOCK { ACT(46) }
    | T_MEMORY { ACT(46) }
    | T_MERGE { ACT(46) }
    | T_MESSAGE { ACT(46) }
    | T_MODE { ACT(46) }
    | T_MODE_1 { ACT(46) }
    | T_MODE_2 { ACT(46) }
    | T_MODE_3 { ACT(46) }
    | T_MODIFY { ACT(46) }
    | T_MODULES { ACT(46) }
    | T_MOVE { ACT(46) }
    | T_MULTICON { ACT(46) }
    | T_MULTIPLE { ACT(46) }
    | T_MULTIPLY { ACT(46) }
    | T_NATIONAL { ACT(46) }
    | T_NATIONAL_EDITED { ACT(46) }
    | T_NATIVE { ACT(46) }
    | T_NEGATIVE { ACT(46) }
    | T_NEXT { ACT(46) }
    | T_NO { ACT(46) }
    | T_NOMINAL { ACT(46) }
    | T_NOT { ACT(46) }
    | T_NOTE { ACT(46) }
    | T_NUMBER { ACT(46) }
    | T_NUMERIC { ACT(46) }
    | T_NUMERIC_EDITED { ACT(46) }
    | T_OBJECT_COMPUTER { ACT(46) }
    | T_OMITTED { ACT(46) }
    | T_OPEN { ACT(46) }
    | T_OPTIONAL { ACT(46) }
    | T_OR { ACT(46) }
    | T_ORDER { ACT(46) }
    | T_ORGANIZATION { ACT(46) }
    | T_OUTPUT { ACT(46) }
    | T_OVERFLOW { ACT(46) }
    | T_OWNER { ACT(46) }
    | T_PAGE { ACT(46) }
    | T_PASSWORD { ACT(46) }
    | T_PERFORM { ACT(46) }
    | T_PF { ACT(46) }
    | T_PH { ACT(46) }
    | T_PLUS { ACT(46) }
    | T_POSITION { ACT(46) }
    | T_POSITIONING { ACT(46) }
    | T_POSITIVE { ACT(46) }
    | T_PRINTING { ACT(46) }
    | T_PRIOR { ACT(46) }
    | T_PROCEDURE { ACT(46) }
    | T_PROCEDURES { ACT(46) }
    | T_PROCEED { ACT(46) }
    | T_PROCESSING { ACT(46) }
    | T_PROGRAM { ACT(46) }
    | T_PROGRAM_ID { ACT(46) }
    | T_PURGE { ACT(46) }
    | T_QUEUE { ACT(46) }
    | T_RANDOM { ACT(46) }
    | T_RANGE { ACT(46) }
    | T_RD { ACT(46) }
    | T_READ { ACT(46) }
    | T_READY { ACT(46) }
    | T_RECEIVE { ACT(46) }
    | T_RECORD { ACT(46) }
    | T_RECORDING { ACT(46) }
    | T_RECORD_OVERFLOW { ACT(46) }
    | T_REEL { ACT(46) }
    | T_REFERENCE { ACT(46) }
    | T_REFERENCES { ACT(46) }
    | T_RELATIVE { ACT(46) }
    | T_RELEASE { ACT(46) }
    | T_REMAINDER { ACT(46) }
    | T_REMOVAL { ACT(46) }
    | T_REORG_CRITERIA { ACT(46) }
    | T_REPLACING { ACT(46) }
    | T_REPORT { ACT(46) }
    | T_REPORTING { ACT(46) }
    | T_REREAD { ACT(46) }
    | T_RERUN { ACT(46) }
    | T_RESERVE { ACT(46) }
    | T_RETURN { ACT(46) }
    | T_REVERSED { ACT(46) }
    | T_REWIND { ACT(46) }
    | T_REWRITE { ACT(46) }
    | T_RF { ACT(46) }
    | T_RH { ACT(46) }
    | T_ROUNDED { ACT(46) }
    | T_RUN { ACT(46) }
    | T_SAME { ACT(46) }
    | T_SAVED_AREA { ACT(46) }
    | T_SD { ACT(46) }
    | T_SEARCH { ACT(46) }
    | T_SECTION { ACT(46) }
    | T_SECURITY { ACT(46) }
    | T_SEGMENT { ACT(46) }
    | T_SEGMENT_LIMIT { ACT(46) }
    | T_SELECT { ACT(46) }
    | T_SELECTED { ACT(46) }
    | T_SELECTIVE { ACT(46) }
    | T_SEND { ACT(46) }
    | T_SENTENCE { ACT(46) }
    | T_SEQUENCE { ACT(46) }
    | T_SEQUENTIAL { ACT(46) }
    | T_SESSION { ACT(46) }
    | T_SET { ACT(46) }
    | T_SIZE { ACT(46) }
    | T_SORT { ACT(46) }
    | T_SORT_MERGE { ACT(46) }
    | T_SOURCE_COMPUTER { ACT(46) }
    | T_SPECIAL_NAMES { ACT(46) }
    | T_STANDARD { ACT(46) }
    | T_START { ACT(46) }
    | T_STATUS { ACT(46) }
    | T_STOP { ACT(46) }
    | T_STORE { ACT(46) }
    | T_STRING { ACT(46) }
    | T_SUB_QUEUE_1 { ACT(46) }
    | T_SUB_QUEUE_2 { ACT(46) }
    | T_SUB_QUEUE_3 { ACT(46) }
    | T_SUBRANGE { ACT(46) }
    | T_SUBSCHEMA_NAME { ACT(46) }
    | T_SUBTRACT { ACT(46) }
    | T_SUPPRESS { ACT(46) }
    | T_SYMBOLIC { ACT(46) }
    | T_TABLE { ACT(46) }
    | T_TALLYING { ACT(46) }
    | T_TAPE { ACT(46) }
    | T_TERMINAL { ACT(46) }
    | T_TERMINATE { ACT(46) }
    | T_TEST { ACT(46) }
    | T_TEXT { ACT(46) }
    | T_THEN { ACT(46) }
    | T_TIME { ACT(46) }
    | T_TOP { ACT(46) }
    | T_TOTALED { ACT(46) }
    | T_TOTALING { ACT(46) }
    | T_TRANSACTION { ACT(46) }
    | T_TRANSFORM { ACT(46) }
    | T_TRUE { ACT(46) }
    | T_TYPE { ACT(46) }
    | T_UNIT { ACT(46) }
    | T_UNLOCK { ACT(46) }
    | T_UNSTRING { ACT(46) }
    | T_UNTIL { ACT(46) }
    | T_UP { ACT(46) }
    | T_USE { ACT(46) }
    | T_USING { ACT(46) }
    | T_TO { ACT(46) }
    | T_VARYING { ACT(46) }
    | T_WITH { ACT(46) }
    | T_WITHIN { ACT(46) }
    | T_WORDS { ACT(46) }
    | T_WORKING_STORAGE { ACT(46) }
    | T_WRITE { ACT(46) }
    | T_WRITE_ONLY { ACT(46) }
    | T_THAN { ACT(46) }
    | T_ANGLE { ACT(46) }
    | T_AUTOMATIC { ACT(46) }
    | T_BASED { ACT(46) }
    | T_BASED_STORAGE { ACT(46) }
    | T_CPI { ACT(46) }
    | T_DEGREES { ACT(46) }
    | T_EXCLUSIVE { ACT(46) }
    | T_FONT { ACT(46) }
    | T_FORM { ACT(46) }
    | T_MANUAL { ACT(46) }
    | T_MOCS { ACT(46) }
    | T_PADDING { ACT(46) }
    | T_PITCH { ACT(46) }
    | T_POINT { ACT(46) }
    | T_SCREEN { ACT(46) }
    | T_SOCS { ACT(46) }
    | T_STANDARD_1 { ACT(46) }
    | T_TRACK_LIMIT { ACT(46) }
    | T_TRACK { ACT(46) }
    | T_OTHER { ACT(46) }
    | T_RECORDS { ACT(46) }
    | T_STANDARD_2 { ACT(46) }
    | T_REMARKS { ACT(46) }
    | T_AUTO { ACT(46) }
    | T_BACKGROUND_COLOR { ACT(46) }
    | T_BELL { ACT(46) }
    | T_BLINK { ACT(46) }
    | T_CRT { ACT(46) }
    | T_CURSOR { ACT(46) }
    | T_END_ACCEPT { ACT(46) }
    | T_END_DISPLAY { ACT(46) }
    | T_EOL { ACT(46) }
    | T_EOS { ACT(46) }
    | T_FOREGROUND_COLOR { ACT(46) }
    | T_FULL { ACT(46) }
    | T_HIGHLIGHT { ACT(46) }
    | T_LOWLIGHT { ACT(46) }
    | T_REQUIRED { ACT(46) }
    | T_REVERSE_VIDEO { ACT(46) }
    | T_SECURE { ACT(46) }
    | T_UNDERLINE { ACT(46) }
    | T_DCSQL { ACT(46) }
    | T_INCLUDE { ACT(46) }
    | T_SQL { ACT(46) }
    | T_END_EXEC { ACT(46) }
    | T_EQ { ACT(46) }
    | T_GT { ACT(46) }
    | T_G_EQ { ACT(46) }
    | T_LT { ACT(46) }
    | T_L_EQ { ACT(46) }
    | T_NOT_GT { ACT(46) }
    | T_NOT_LT { ACT(46) }
    | T_NOT_EQ { ACT(46) }
    | T_NOT_POSITIVE { ACT(46) }
    | T_NOT_NEGATIVE { ACT(46) }
    | T_NOT_ZERO { ACT(46) }
    | T_NOT_NUMERIC { ACT(46) }
    | T_NOT_ALPHABETIC { ACT(46) }
    | T_NOT_ALPHABETIC_LOWER { ACT(46) }
    | T_NOT_ALPHABETIC_UPPER { ACT(46) }
    | T_NOT_BOOLEAN { ACT(46) }
    | T_NOT_KANJI { ACT(46) }
    | T_NOT_DBCS { ACT(46) }
    | T_Mul { ACT(46) }
    | T_Div { ACT(46) }
    | T_Exp { ACT(46) }
    | T_FILE_token { ACT(46) }
    | T_ON { ACT(46) }
    | T_OFF { ACT(46) }
    ;

fd_clauses
    : entry_word { ACT(15) }
    | occurs_word { ACT(114) }
    | global_word { ACT(113) }
    | external_word { ACT(112) }
    | fd_clauses entry_word { ACT(16) }
    | fd_clauses occurs_word { ACT(118) }
    | fd_clauses global_word { ACT(117) }
    | fd_clauses external_word { ACT(116) }
    ;

occurs_word
    : T_OCCURS { ACT(46) }
    ;

global_word
    : T_GLOBAL { ACT(46) }
    ;

external_word
    : T_EXTERNAL { ACT(46) }
    ;

entry_word
    : gword { ACT(15) }
    | T_ON { ACT(46) }
    | T_OFF { ACT(46) }
    | T_Symbol { ACT(46) }
    | T_Numeric_Constants { ACT(46) }
    | T_FILLER { ACT(46) }
    ;

/* Words of environment and data text. */
gtoks
    : gtok { ACT(15) }
    | gtoks gtok { ACT(16) }
    ;

gtok
    : gword { ACT(15) }
    | T_Symbol { ACT(46) }
    | T_Numeric_Constants { ACT(46) }
    | T_FILLER { ACT(46) }
    | T_OCCURS { ACT(46) }
    | T_GLOBAL { ACT(46) }
    | T_EXTERNAL { ACT(46) }
    | class_clause { ACT(15) }
    | status_clause { ACT(15) }
    | mnemonic_clause { ACT(15) }
    ;

/* implementor-name IS mnemonic-name: the mnemonic name is recorded like a
 * switch-status name. A name IS followed by a literal or a reserved word
 * (an alphabet or symbolic-character phrase) is kept as it stands. */
mnemonic_clause
    : T_Symbol mnemonic_is no_words T_Symbol { ACT(41) }
    | T_Symbol mnemonic_is mnemonic_value { ACT(24) }
    ;

mnemonic_is
    : T_IS { ACT(46) }
    ;

mnemonic_value
    : gword { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    ;

/* Switch-status names of the special names: recorded, so that a condition
 * naming one is read as a whole condition. */
status_clause
    : status_phrase %prec LOW { ACT(15) }
    | status_phrase_pair { ACT(15) }
    ;

status_phrase
    : T_ON status_word is_word T_Symbol { ACT(41) }
    | T_OFF status_word is_word T_Symbol { ACT(41) }
    ;

status_phrase_pair
    : T_ON status_word is_word T_Symbol T_OFF status_word is_word T_Symbol { ACT(42) }
    | T_OFF status_word is_word T_Symbol T_ON status_word is_word T_Symbol { ACT(42) }
    ;

status_word
    : %prec LOW { ACT(302) }
    | T_STATUS { ACT(46) }
    ;

is_word
    : %prec LOW { ACT(302) }
    | T_IS { ACT(46) }
    ;

/* A user class name of the special names: recorded, and written as a name. */
class_clause
    : T_CLASS T_Symbol class_is class_value { ACT(48) }
    ;

class_is
    : %prec LOW { ACT(302) }
    | T_IS { ACT(46) }
    ;

class_value
    : T_String_constant { ACT(46) }
    | T_Numeric_Constants { ACT(46) }
    ;

gword
    : T_ACCEPT { ACT(46) }
    | T_ACCESS { ACT(46) }
    | T_ACTUAL { ACT(46) }
    | T_ADD { ACT(46) }
    | T_ADVANCING { ACT(46) }
    | T_AFTER { ACT(46) }
    | T_ALL { ACT(46) }
    | T_ALPHABET { ACT(46) }
    | T_ALPHABETIC { ACT(46) }
    | T_ALPHABETIC_LOWER { ACT(46) }
    | T_ALPHABETIC_UPPER { ACT(46) }
    | T_ALPHANUMERIC { ACT(46) }
    | T_ALPHANUMERIC_EDITED { ACT(46) }
    | T_ALSO { ACT(46) }
    | T_ALTER { ACT(46) }
    | T_ALTERNATE { ACT(46) }
    | T_AND { ACT(46) }
    | T_ANY { ACT(46) }
    | T_AREA { ACT(46) }
    | T_ASCENDING { ACT(46) }
    | T_ASSIGN { ACT(46) }
    | T_AT { ACT(46) }
    | T_AUTHOR { ACT(46) }
    | T_BEFORE { ACT(46) }
    | T_BEGINNING { ACT(46) }
    | T_BINARY { ACT(46) }
    | T_BIT { ACT(46) }
    | T_BLANK { ACT(46) }
    | T_BLOCK { ACT(46) }
    | T_BOOLEAN { ACT(46) }
    | T_BOTTOM { ACT(46) }
    | T_BY { ACT(46) }
    | T_CALL { ACT(46) }
    | T_CANCEL { ACT(46) }
    | T_CD { ACT(46) }
    | T_CF { ACT(46) }
    | T_CH { ACT(46) }
    | T_CHARACTER { ACT(46) }
    | T_CHARACTERS { ACT(46) }
    | T_CLOSE { ACT(46) }
    | T_CODE { ACT(46) }
    | T_CODE_SET { ACT(46) }
    | T_COLLATING { ACT(46) }
    | T_COLUMN { ACT(46) }
    | T_COMMA { ACT(46) }
    | T_COMMON { ACT(46) }
    | T_COMMUNICATION { ACT(46) }
    | T_COMP { ACT(46) }
    | T_COMPUTE { ACT(46) }
    | T_COMP_1 { ACT(46) }
    | T_COMP_2 { ACT(46) }
    | T_COMP_3 { ACT(46) }
    | T_COMP_4 { ACT(46) }
    | T_COMP_5 { ACT(46) }
    | T_CONFIGURATION { ACT(46) }
    | T_CONNECT { ACT(46) }
    | T_CONSTANT { ACT(46) }
    | T_CONTAINS { ACT(46) }
    | T_CONTENT { ACT(46) }
    | T_CONTINUE { ACT(46) }
    | T_CONTROL { ACT(46) }
    | T_CONVERTING { ACT(46) }
    | T_CORE_INDEX { ACT(46) }
    | T_CORRESPONDING { ACT(46) }
    | T_COUNT { ACT(46) }
    | T_CRP { ACT(46) }
    | T_CURRENCY { ACT(46) }
    | T_CURRENT { ACT(46) }
    | T_DATA { ACT(46) }
    | T_DATE { ACT(46) }
    | T_DATE_COMPILED { ACT(46) }
    | T_DATE_WRITTEN { ACT(46) }
    | T_DAY { ACT(46) }
    | T_DAY_OF_WEEK { ACT(46) }
    | T_DBCS { ACT(46) }
    | T_DB_EXCEPTION { ACT(46) }
    | T_DE { ACT(46) }
    | T_DEAD_LOCK { ACT(46) }
    | T_DEBUGGING { ACT(46) }
    | T_DECIMAL_POINT { ACT(46) }
    | T_DECLARATIVES { ACT(46) }
    | T_DELETE { ACT(46) }
    | T_DELIMITED { ACT(46) }
    | T_DELIMITER { ACT(46) }
    | T_DEPENDING { ACT(46) }
    | T_DESCENDING { ACT(46) }
    | T_DESTINATION { ACT(46) }
    | T_DESTINATION_1 { ACT(46) }
    | T_DESTINATION_2 { ACT(46) }
    | T_DESTINATION_3 { ACT(46) }
    | T_DETAIL { ACT(46) }
    | T_DISABLE { ACT(46) }
    | T_DISCONNECT { ACT(46) }
    | T_DISP { ACT(46) }
    | T_DISPLAY { ACT(46) }
    | T_DIVIDE { ACT(46) }
    | T_DIVISION { ACT(46) }
    | T_DOWN { ACT(46) }
    | T_DUPLICATE { ACT(46) }
    | T_DUPLICATES { ACT(46) }
    | T_DYNAMIC { ACT(46) }
    | T_EGCS { ACT(46) }
    | T_EGI { ACT(46) }
    | T_ELSE { ACT(46) }
    | T_EMI { ACT(46) }
    | T_ENABLE { ACT(46) }
    | T_END { ACT(46) }
    | T_ENDING { ACT(46) }
    | T_END_ADD { ACT(46) }
    | T_END_CALL { ACT(46) }
    | T_END_COMPUTE { ACT(46) }
    | T_END_DELETE { ACT(46) }
    | T_END_DIVIDE { ACT(46) }
    | T_END_EVALUATE { ACT(46) }
    | T_END_IF { ACT(46) }
    | T_END_MULTIPLY { ACT(46) }
    | T_END_PERFORM { ACT(46) }
    | T_END_PROGRAM { ACT(46) }
    | T_END_READ { ACT(46) }
    | T_END_RECEIVE { ACT(46) }
    | T_END_RETURN { ACT(46) }
    | T_END_REWRITE { ACT(46) }
    | T_END_SEARCH { ACT(46) }
    | T_END_START { ACT(46) }
    | T_END_STRING { ACT(46) }
    | T_END_SUBTRACT { ACT(46) }
    | T_END_UNSTRING { ACT(46) }
    | T_END_WRITE { ACT(46) }
    | T_ENTER { ACT(46) }
    | T_ENTRY { ACT(46) }
    | T_ENVIRONMENT { ACT(46) }
    | T_EOP { ACT(46) }
    | T_ERASE { ACT(46) }
    | T_ERROR { ACT(46) }
    | T_ESI { ACT(46) }
    | T_EVALUATE { ACT(46) }
    | T_EVERY { ACT(46) }
    | T_EXAMINE { ACT(46) }
    | T_EXCEPTION { ACT(46) }
    | T_EXIT { ACT(46) }
    | T_EXOR { ACT(46) }
    | T_EXTEND { ACT(46) }
    | T_FALSE { ACT(46) }
    | T_FD { ACT(46) }
    | T_FILE_CONTROL { ACT(46) }
    | T_FINAL { ACT(46) }
    | T_FIND { ACT(46) }
    | T_FINISH { ACT(46) }
    | T_FIRST { ACT(46) }
    | T_FOOTING { ACT(46) }
    | T_FOR { ACT(46) }
    | T_FORMAT { ACT(46) }
    | T_FORMATTED { ACT(46) }
    | T_FROM { ACT(46) }
    | T_FUNCTION { ACT(46) }
    | T_GENERATE { ACT(46) }
    | T_GET { ACT(46) }
    | T_GIVING { ACT(46) }
    | T_GO { ACT(46) }
    | T_GOBACK { ACT(46) }
    | T_GROBAL { ACT(46) }
    | T_GROUP { ACT(46) }
    | T_HEADING { ACT(46) }
    | T_IDENTIFICATION { ACT(46) }
    | T_IF { ACT(46) }
    | T_IN { ACT(46) }
    | T_INDEX { ACT(46) }
    | T_INDEXED { ACT(46) }
    | T_INDICATE { ACT(46) }
    | T_INITIAL { ACT(46) }
    | T_INITIALIZE { ACT(46) }
    | T_INITIATE { ACT(46) }
    | T_INPUT { ACT(46) }
    | T_INPUT_OUTPUT { ACT(46) }
    | T_INSPECT { ACT(46) }
    | T_INSTALLATION { ACT(46) }
    | T_INTO { ACT(46) }
    | T_INVALID { ACT(46) }
    | T_IS { ACT(46) }
    | T_I_O { ACT(46) }
    | T_I_O_CONTROL { ACT(46) }
    | T_JUSTIFIED { ACT(46) }
    | T_KANJI { ACT(46) }
    | T_KEY { ACT(46) }
    | T_LABEL { ACT(46) }
    | T_LAST { ACT(46) }
    | T_LEADING { ACT(46) }
    | T_LEAVE { ACT(46) }
    | T_LEFT { ACT(46) }
    | T_LENGTH { ACT(46) }
    | T_LIMIT { ACT(46) }
    | T_LINAGE { ACT(46) }
    | T_LINE { ACT(46) }
    | T_LINKAGE { ACT(46) }
    | T_LOCK { ACT(46) }
    | T_MEMORY { ACT(46) }
    | T_MERGE { ACT(46) }
    | T_MESSAGE { ACT(46) }
    | T_MODE { ACT(46) }
    | T_MODE_1 { ACT(46) }
    | T_MODE_2 { ACT(46) }
    | T_MODE_3 { ACT(46) }
    | T_MODIFY { ACT(46) }
    | T_MODULES { ACT(46) }
    | T_MOVE { ACT(46) }
    | T_MULTICON { ACT(46) }
    | T_MULTIPLY { ACT(46) }
    | T_NATIONAL { ACT(46) }
    | T_NATIONAL_EDITED { ACT(46) }
    | T_NATIVE { ACT(46) }
    | T_NEGATIVE { ACT(46) }
    | T_NEXT { ACT(46) }
    | T_NO { ACT(46) }
    | T_NOMINAL { ACT(46) }
    | T_NOT { ACT(46) }
    | T_NOTE { ACT(46) }
    | T_NUMBER { ACT(46) }
    | T_NUMERIC { ACT(46) }
    | T_NUMERIC_EDITED { ACT(46) }
    | T_OBJECT_COMPUTER { ACT(46) }
    | T_OF { ACT(46) }
    | T_OMITTED { ACT(46) }
    | T_OPEN { ACT(46) }
    | T_OPTIONAL { ACT(46) }
    | T_OR { ACT(46) }
    | T_ORDER { ACT(46) }
    | T_ORGANIZATION { ACT(46) }
    | T_OUTPUT { ACT(46) }
    | T_OVERFLOW { ACT(46) }
    | T_OWNER { ACT(46) }
    | T_PACKED_DECIMAL { ACT(46) }
    | T_PAGE { ACT(46) }
    | T_PASSWORD { ACT(46) }
    | T_PERFORM { ACT(46) }
    | T_PF { ACT(46) }
    | T_PH { ACT(46) }
    | T_PICTURE { ACT(46) }
    | T_PLUS { ACT(46) }
    | T_POINTER { ACT(46) }
    | T_POSITION { ACT(46) }
    | T_POSITIONING { ACT(46) }
    | T_POSITIVE { ACT(46) }
    | T_PRINTING { ACT(46) }
    | T_PRIOR { ACT(46) }
    | T_PROCEDURE { ACT(46) }
    | T_PROCEDURES { ACT(46) }
    | T_PROCEED { ACT(46) }
    | T_PROCESSING { ACT(46) }
    | T_PROGRAM { ACT(46) }
    | T_PROGRAM_ID { ACT(46) }
    | T_PURGE { ACT(46) }
    | T_QUEUE { ACT(46) }
    | T_RANDOM { ACT(46) }
    | T_RANGE { ACT(46) }
    | T_RD { ACT(46) }
    | T_READ { ACT(46) }
    | T_READY { ACT(46) }
    | T_RECEIVE { ACT(46) }
    | T_RECORD { ACT(46) }
    | T_RECORDING { ACT(46) }
    | T_RECORD_OVERFLOW { ACT(46) }
    | T_REDEFINES { ACT(46) }
    | T_REEL { ACT(46) }
    | T_REFERENCE { ACT(46) }
    | T_REFERENCES { ACT(46) }
    | T_RELATIVE { ACT(46) }
    | T_RELEASE { ACT(46) }
    | T_REMAINDER { ACT(46) }
    | T_REMOVAL { ACT(46) }
    | T_RENAMES { ACT(46) }
    | T_REORG_CRITERIA { ACT(46) }
    | T_REPLACING { ACT(46) }
    | T_REPORT { ACT(46) }
    | T_REPORTING { ACT(46) }
    | T_REREAD { ACT(46) }
    | T_RESERVE { ACT(46) }
    | T_RESET { ACT(46) }
    | T_RETURN { ACT(46) }
    | T_REVERSED { ACT(46) }
    | T_REWIND { ACT(46) }
    | T_REWRITE { ACT(46) }
    | T_RF { ACT(46) }
    | T_RH { ACT(46) }
    | T_RIGHT { ACT(46) }
    | T_ROUNDED { ACT(46) }
    | T_RUN { ACT(46) }
    | T_SAVED_AREA { ACT(46) }
    | T_SD { ACT(46) }
    | T_SEARCH { ACT(46) }
    | T_SECTION { ACT(46) }
    | T_SECURITY { ACT(46) }
    | T_SEGMENT { ACT(46) }
    | T_SEGMENT_LIMIT { ACT(46) }
    | T_SELECTED { ACT(46) }
    | T_SELECTIVE { ACT(46) }
    | T_SEND { ACT(46) }
    | T_SENTENCE { ACT(46) }
    | T_SEPARATE { ACT(46) }
    | T_SEQUENCE { ACT(46) }
    | T_SEQUENTIAL { ACT(46) }
    | T_SESSION { ACT(46) }
    | T_SET { ACT(46) }
    | T_SIGN { ACT(46) }
    | T_SIZE { ACT(46) }
    | T_SORT { ACT(46) }
    | T_SORT_MERGE { ACT(46) }
    | T_SOURCE { ACT(46) }
    | T_SOURCE_COMPUTER { ACT(46) }
    | T_SPECIAL_NAMES { ACT(46) }
    | T_STANDARD { ACT(46) }
    | T_START { ACT(46) }
    | T_STATUS { ACT(46) }
    | T_STOP { ACT(46) }
    | T_STORE { ACT(46) }
    | T_STRING { ACT(46) }
    | T_SUB_QUEUE_1 { ACT(46) }
    | T_SUB_QUEUE_2 { ACT(46) }
    | T_SUB_QUEUE_3 { ACT(46) }
    | T_SUBRANGE { ACT(46) }
    | T_SUBSCHEMA_NAME { ACT(46) }
    | T_SUBTRACT { ACT(46) }
    | T_SUM { ACT(46) }
    | T_SUPPRESS { ACT(46) }
    | T_SYMBOLIC { ACT(46) }
    | T_SYNCHRONIZED { ACT(46) }
    | T_TABLE { ACT(46) }
    | T_TALLYING { ACT(46) }
    | T_TAPE { ACT(46) }
    | T_TERMINAL { ACT(46) }
    | T_TERMINATE { ACT(46) }
    | T_TEST { ACT(46) }
    | T_TEXT { ACT(46) }
    | T_THEN { ACT(46) }
    | T_THROUGH { ACT(46) }
    | T_TIME { ACT(46) }
    | T_TIMES { ACT(46) }
    | T_TO { ACT(46) }
    | T_TOP { ACT(46) }
    | T_TOTALED { ACT(46) }
    | T_TOTALING { ACT(46) }
    | T_TRAILING { ACT(46) }
    | T_TRANSACTION { ACT(46) }
    | T_TRANSFORM { ACT(46) }
    | T_TRUE { ACT(46) }
    | T_TYPE { ACT(46) }
    | T_UNIT { ACT(46) }
    | T_UNLOCK { ACT(46) }
    | T_UNSTRING { ACT(46) }
    | T_UNTIL { ACT(46) }
    | T_UP { ACT(46) }
    | T_UPON { ACT(46) }
    | T_USAGE { ACT(46) }
    | T_USE { ACT(46) }
    | T_USING { ACT(46) }
    | T_VALUE { ACT(46) }
    | T_VARYING { ACT(46) }
    | T_WHEN { ACT(46) }
    | T_WITH { ACT(46) }
    | T_WITHIN { ACT(46) }
    | T_WORDS { ACT(46) }
    | T_WORKING_STORAGE { ACT(46) }
    | T_WRITE { ACT(46) }
    | T_WRITE_ONLY { ACT(46) }
    | T_ZERO { ACT(46) }
    | T_SPACE { ACT(46) }
    | T_HIGH_VALUE { ACT(46) }
    | T_LOW_VALUE { ACT(46) }
    | T_THAN { ACT(46) }
    | T_ANGLE { ACT(46) }
    | T_AUTOMATIC { ACT(46) }
    | T_BASED { ACT(46) }
    | T_BASED_STORAGE { ACT(46) }
    | T_CPI { ACT(46) }
    | T_DEGREES { ACT(46) }
    | T_EXCLUSIVE { ACT(46) }
    | T_FONT { ACT(46) }
    | T_FORM { ACT(46) }
    | T_MANUAL { ACT(46) }
    | T_MOCS { ACT(46) }
    | T_PADDING { ACT(46) }
    | T_PITCH { ACT(46) }
    | T_POINT { ACT(46) }
    | T_SCREEN { ACT(46) }
    | T_SOCS { ACT(46) }
    | T_STANDARD_1 { ACT(46) }
    | T_TRACK_LIMIT { ACT(46) }
    | T_TRACK { ACT(46) }
    | T_OTHER { ACT(46) }
    | T_QUOTE { ACT(46) }
    | T_RECORDS { ACT(46) }
    | T_STANDARD_2 { ACT(46) }
    | T_REMARKS { ACT(46) }
    | T_Figurative_NULL { ACT(46) }
    | T_AUTO { ACT(46) }
    | T_BACKGROUND_COLOR { ACT(46) }
    | T_BELL { ACT(46) }
    | T_BLINK { ACT(46) }
    | T_CRT { ACT(46) }
    | T_CURSOR { ACT(46) }
    | T_END_ACCEPT { ACT(46) }
    | T_END_DISPLAY { ACT(46) }
    | T_EOL { ACT(46) }
    | T_EOS { ACT(46) }
    | T_FOREGROUND_COLOR { ACT(46) }
    | T_FULL { ACT(46) }
    | T_HIGHLIGHT { ACT(46) }
    | T_LOWLIGHT { ACT(46) }
    | T_REQUIRED { ACT(46) }
    | T_REVERSE_VIDEO { ACT(46) }
    | T_SECURE { ACT(46) }
    | T_UNDERLINE { ACT(46) }
    | T_DCSQL { ACT(46) }
    | T_INCLUDE { ACT(46) }
    | T_SQL { ACT(46) }
    | T_END_EXEC { ACT(46) }
    | T_EQ { ACT(46) }
    | T_GT { ACT(46) }
    | T_G_EQ { ACT(46) }
    | T_LT { ACT(46) }
    | T_L_EQ { ACT(46) }
    | T_NOT_GT { ACT(46) }
    | T_NOT_LT { ACT(46) }
    | T_NOT_EQ { ACT(46) }
    | T_NOT_POSITIVE { ACT(46) }
    | T_NOT_NEGATIVE { ACT(46) }
    | T_NOT_ZERO { ACT(46) }
    | T_NOT_NUMERIC { ACT(46) }
    | T_NOT_ALPHABETIC { ACT(46) }
    | T_NOT_ALPHABETIC_LOWER { ACT(46) }
    | T_NOT_ALPHABETIC_UPPER { ACT(46) }
    | T_NOT_BOOLEAN { ACT(46) }
    | T_NOT_KANJI { ACT(46) }
    | T_NOT_DBCS { ACT(46) }
    | T_Add { ACT(46) }
    | T_Sub { ACT(46) }
    | T_Mul { ACT(46) }
    | T_Div { ACT(46) }
    | T_Exp { ACT(46) }
    | T_Arw { ACT(46) }
    | T_FILE_token { ACT(46) }
    | T_String_constant { ACT(46) }
    | T_Pict_string { ACT(46) }
    | T_Comment_term { ACT(46) }
    | T_Lp { ACT(46) }
    | T_Rp { ACT(46) }
    | T_Collon { ACT(46) }
    | T_Sql_stmt_string { ACT(46) }
    ;

/* ---------------- procedure division ---------------- */

procedure_division
    : procedure_head { ACT(15) }
    | procedure_head procedure_items { ACT(16) }
    ;

procedure_head
    : T_Div_h T_PROCEDURE T_DIVISION period { ACT(83) }
    | T_Div_h T_PROCEDURE T_DIVISION using_phrase period { ACT(153) }
    ;

procedure_items
    : procedure_item { ACT(1) }
    | procedure_items procedure_item { ACT(2) }
    ;

procedure_item
    : T_Sec_h section_words T_Period { ACT(P) }
    | T_Par_h paragraph_name T_Period { ACT(P) }
    | T_DECLARATIVES T_Period { ACT(P) }
    | T_END T_DECLARATIVES T_Period { ACT(P) }
    | sentence { ACT(15) }
    | error T_Period { ACT(P) }
    ;

section_words
    : paragraph_name T_SECTION { ACT(P) }
    | paragraph_name T_SECTION T_Numeric_Constants { ACT(P) }
    ;

paragraph_name
    : T_Symbol { ACT(46) }
    | T_Numeric_Constants { ACT(46) }
    | T_DECLARATIVES { ACT(46) }
    ;

sentence
    : statements T_Period { ACT(P) }
    | T_Period { ACT(46) }
    ;

statements
    : statement { ACT(15) }
    | statements statement { ACT(16) }
    ;

statement
    : if_statement { ACT(15) }
    | evaluate_statement { ACT(15) }
    | perform_statement { ACT(15) }
    | search_statement { ACT(15) }
    | exec_sql %prec LOW { ACT(15) }
    | T_USE use_body { ACT(39) }
    | T_NEXT T_SENTENCE { ACT(P) }
    | T_ACCEPT accept_body %prec LOW { ACT(P) }
    | T_ACCEPT accept_body exception_phrases %prec LOW { ACT(P) }
    | T_ACCEPT accept_body T_END_ACCEPT { ACT(P) }
    | T_ACCEPT accept_body exception_phrases T_END_ACCEPT { ACT(P) }
    | T_ADD arith_body %prec LOW { ACT(P) }
    | T_ADD arith_body size_phrases %prec LOW { ACT(P) }
    | T_ADD arith_body T_END_ADD { ACT(P) }
    | T_ADD arith_body size_phrases T_END_ADD { ACT(P) }
    | T_ALTER alter_body %prec LOW { ACT(P) }
    | T_CALL call_body %prec LOW { ACT(P) }
    | T_CALL call_body call_phrases %prec LOW { ACT(P) }
    | T_CALL call_body T_END_CALL { ACT(P) }
    | T_CALL call_body call_phrases T_END_CALL { ACT(P) }
    | T_CANCEL operands %prec LOW { ACT(P) }
    | T_CLOSE close_body %prec LOW { ACT(P) }
    | T_COMPUTE compute_body %prec LOW { ACT(P) }
    | T_COMPUTE compute_body size_phrases %prec LOW { ACT(P) }
    | T_COMPUTE compute_body T_END_COMPUTE { ACT(P) }
    | T_COMPUTE compute_body size_phrases T_END_COMPUTE { ACT(P) }
    | T_CONTINUE { ACT(46) }
    | T_DELETE delete_body %prec LOW { ACT(P) }
    | T_DELETE delete_body invalid_phrases %prec LOW { ACT(P) }
    | T_DELETE delete_body T_END_DELETE { ACT(P) }
    | T_DELETE delete_body invalid_phrases T_END_DELETE { ACT(P) }
    | T_DISABLE enable_body { ACT(39) }
    | T_DISPLAY display_body %prec LOW { ACT(P) }
    | T_DISPLAY display_body exception_phrases %prec LOW { ACT(P) }
    | T_DISPLAY display_body T_END_DISPLAY { ACT(P) }
    | T_DISPLAY display_body exception_phrases T_END_DISPLAY { ACT(P) }
    | T_DIVIDE arith_body %prec LOW { ACT(P) }
    | T_DIVIDE arith_body size_phrases %prec LOW { ACT(P) }
    | T_DIVIDE arith_body T_END_DIVIDE { ACT(P) }
    | T_DIVIDE arith_body size_phrases T_END_DIVIDE { ACT(P) }
    | T_ENABLE enable_body { ACT(39) }
    | T_ENTER T_Symbol %prec LOW { ACT(11) }
    | T_ENTRY T_String_constant %prec LOW { ACT(11) }
    | T_ENTRY T_String_constant T_USING using_items %prec LOW { ACT(P) }
    | T_ENTER T_Symbol T_Symbol { ACT(29) }
    | T_EXIT %prec LOW { ACT(46) }
    | T_EXIT T_PROGRAM { ACT(11) }
    | T_GENERATE data_ref %prec LOW { ACT(39) }
    | go_statement { ACT(15) }
    | T_GOBACK { ACT(46) }
    | T_INITIALIZE initialize_body %prec LOW { ACT(P) }
    | T_INITIATE data_names %prec LOW { ACT(39) }
    | T_INSPECT inspect_body %prec LOW { ACT(P) }
    | T_MERGE sort_body { ACT(39) }
    | T_MOVE move_body { ACT(P) }
    | T_MULTIPLY arith_body %prec LOW { ACT(P) }
    | T_MULTIPLY arith_body size_phrases %prec LOW { ACT(P) }
    | T_MULTIPLY arith_body T_END_MULTIPLY { ACT(P) }
    | T_MULTIPLY arith_body size_phrases T_END_MULTIPLY { ACT(P) }
    | T_OPEN open_body %prec LOW { ACT(P) }
    | T_PURGE data_ref %prec LOW { ACT(39) }
    | T_READ read_body %prec LOW { ACT(P) }
    | T_READ read_body read_phrases %prec LOW { ACT(P) }
    | T_READ read_body T_END_READ { ACT(P) }
    | T_READ read_body read_phrases T_END_READ { ACT(P) }
    | T_RECEIVE receive_body %prec LOW { ACT(P) }
    | T_RECEIVE receive_body receive_phrases %prec LOW { ACT(P) }
    | T_RECEIVE receive_body T_END_RECEIVE { ACT(P) }
    | T_RECEIVE receive_body receive_phrases T_END_RECEIVE { ACT(P) }
    | T_RELEASE release_body %prec LOW { ACT(P) }
    | T_RETURN return_body %prec LOW { ACT(P) }
    | T_RETURN return_body atend_phrases %prec LOW { ACT(P) }
    | T_RETURN return_body T_END_RETURN { ACT(P) }
    | T_RETURN return_body atend_phrases T_END_RETURN { ACT(P) }
    | T_REWRITE rewrite_body %prec LOW { ACT(P) }
    | T_REWRITE rewrite_body invalid_phrases %prec LOW { ACT(P) }
    | T_REWRITE rewrite_body T_END_REWRITE { ACT(P) }
    | T_REWRITE rewrite_body invalid_phrases T_END_REWRITE { ACT(P) }
    | T_SEND send_body { ACT(39) }
    | T_SET set_body %prec LOW { ACT(P) }
    | T_SORT sort_body { ACT(39) }
    | T_START start_target %prec LOW { ACT(P) }
    | T_START start_target invalid_phrases %prec LOW { ACT(P) }
    | T_START start_target T_END_START { ACT(P) }
    | T_START start_target invalid_phrases T_END_START { ACT(P) }
    | T_STOP T_RUN { ACT(11) }
    | T_STOP literal_value { ACT(39) }
    | T_STRING string_body %prec LOW { ACT(P) }
    | T_STRING string_body overflow_phrases %prec LOW { ACT(P) }
    | T_STRING string_body T_END_STRING { ACT(P) }
    | T_STRING string_body overflow_phrases T_END_STRING { ACT(P) }
    | T_SUBTRACT arith_body %prec LOW { ACT(P) }
    | T_SUBTRACT arith_body size_phrases %prec LOW { ACT(P) }
    | T_SUBTRACT arith_body T_END_SUBTRACT { ACT(P) }
    | T_SUBTRACT arith_body size_phrases T_END_SUBTRACT { ACT(P) }
    | T_SUPPRESS %prec LOW { ACT(46) }
    | T_SUPPRESS T_PRINTING { ACT(11) }
    | T_TERMINATE data_names %prec LOW { ACT(39) }
    | T_UNSTRING unstring_body %prec LOW { ACT(P) }
    | T_UNSTRING unstring_body overflow_phrases %prec LOW { ACT(P) }
    | T_UNSTRING unstring_body T_END_UNSTRING { ACT(P) }
    | T_UNSTRING unstring_body overflow_phrases T_END_UNSTRING { ACT(P) }
    | T_WRITE write_body %prec LOW { ACT(P) }
    | T_WRITE write_body write_phrases %prec LOW { ACT(P) }
    | T_WRITE write_body T_END_WRITE { ACT(P) }
    | T_WRITE write_body write_phrases T_END_WRITE { ACT(P) }
    | T_EXAMINE ptoks_opt %prec LOW { ACT(P) }
    | T_EXAMINE ptoks_opt T_UNTIL ptoks_opt %prec LOW { ACT(P) }
    | T_TRANSFORM transform_body { ACT(P) }
    | T_READY ptoks_opt %prec LOW { ACT(P) }
    | T_RESET ptoks_opt %prec LOW { ACT(P) }
    ;

/* TRANSFORM: the item changed, [CHARACTERS] FROM the characters to change
 * and TO what they become. */
transform_body
    : identifier transform_from T_TO operand { ACT(P) }
    ;

transform_from
    : T_FROM operand { ACT(39) }
    | T_CHARACTERS T_FROM operand { ACT(26) }
    ;

/* MOVE: the sending operand and the receiving identifiers. */
move_body
    : operand T_TO identifiers %prec LOW { ACT(20) }
    | T_CORRESPONDING identifier T_TO identifiers %prec LOW { ACT(47) }
    ;

identifiers
    : identifier { ACT(15) }
    | identifiers identifier { ACT(16) }
    ;

operands
    : operand { ACT(15) }
    | operands operand { ACT(16) }
    ;

/* ADD, SUBTRACT, MULTIPLY and DIVIDE: the operands, the preposition, the
 * results with their ROUNDED words, GIVING and REMAINDER. */
arith_body
    : operands arith_word result_items %prec LOW { ACT(P) }
    | operands arith_word result_items giving_phrase %prec LOW { ACT(P) }
    | operands giving_phrase %prec LOW { ACT(16) }
    | T_CORRESPONDING identifier arith_word result_items %prec LOW { ACT(P) }
    ;

arith_word
    : T_TO { ACT(46) }
    | T_FROM { ACT(46) }
    | T_BY { ACT(46) }
    | T_INTO { ACT(46) }
    ;

giving_phrase
    : T_GIVING result_items %prec LOW { ACT(39) }
    | T_GIVING result_items T_REMAINDER identifier %prec LOW { ACT(47) }
    ;

result_items
    : result_item { ACT(15) }
    | result_items result_item { ACT(16) }
    ;

result_item
    : operand { ACT(15) }
    | T_ROUNDED { ACT(46) }
    ;

/* COMPUTE: the results, = (or EQUAL) and the arithmetic expression. */
compute_body
    : result_items T_EQ expression %prec LOW { ACT(20) }
    ;

expression
    : expression_word { ACT(15) }
    | expression expression_word { ACT(16) }
    ;

expression_word
    : identifier { ACT(15) }
    | literal_value { ACT(15) }
    | paren_group { ACT(15) }
    | T_Add { ACT(46) }
    | T_Sub { ACT(46) }
    | T_Mul { ACT(46) }
    | T_Div { ACT(46) }
    | T_Exp { ACT(46) }
    ;

/* ACCEPT: the receiving identifier, FROM a date word or a mnemonic name,
 * the [MESSAGE] COUNT of a communication description, or the screen
 * position it is read at. */
accept_body
    : identifier %prec LOW { ACT(15) }
    | identifier position_items %prec LOW { ACT(16) }
    | identifier T_FROM accept_source { ACT(20) }
    | identifier T_MESSAGE T_COUNT { ACT(23) }
    | identifier T_COUNT { ACT(10) }
    ;

accept_source
    : T_DATE { ACT(46) }
    | T_DAY { ACT(46) }
    | T_TIME { ACT(46) }
    | T_DAY_OF_WEEK { ACT(46) }
    | T_Symbol { ACT(46) }
    | T_CRT { ACT(46) }
    ;

/* DISPLAY: the operands, UPON a mnemonic name, WITH NO ADVANCING. */
display_body
    : operands %prec LOW { ACT(15) }
    | operands display_options %prec LOW { ACT(16) }
    ;

display_options
    : display_option { ACT(15) }
    | display_options display_option { ACT(16) }
    ;

display_option
    : T_UPON T_Symbol { ACT(11) }
    | T_UPON T_CRT { ACT(11) }
    | T_WITH T_NO T_ADVANCING { ACT(29) }
    | T_NO T_ADVANCING { ACT(11) }
    | position_item { ACT(15) }
    ;

/* The screen position of DISPLAY and ACCEPT: AT a line-and-column number,
 * or LINE and COLUMN, each with its number or item (AT before either is
 * read too). */
position_items
    : position_item { ACT(15) }
    | position_items position_item { ACT(16) }
    ;

position_item
    : T_LINE operand { ACT(39) }
    | T_COLUMN operand { ACT(39) }
    | T_AT T_LINE operand { ACT(26) }
    | T_AT T_COLUMN operand { ACT(26) }
    | T_AT operand { ACT(39) }
    ;

/* ALTER: procedure TO [PROCEED TO] procedure, repeated. */
alter_body
    : alter_item { ACT(15) }
    | alter_body alter_item { ACT(16) }
    ;

alter_item
    : procedure_ref T_TO procedure_ref { ACT(20) }
    | procedure_ref T_TO T_PROCEED T_TO procedure_ref { ACT(P) }
    ;

/* CALL: the program and the USING list with its BY REFERENCE, BY CONTENT
 * and BY VALUE words. */
call_body
    : operand %prec LOW { ACT(15) }
    | operand T_USING using_items %prec LOW { ACT(20) }
    ;

using_items
    : using_item { ACT(15) }
    | using_items using_item { ACT(16) }
    ;

using_item
    : operand { ACT(15) }
    | T_BY { ACT(46) }
    | T_REFERENCE { ACT(46) }
    | T_CONTENT { ACT(46) }
    | T_VALUE { ACT(46) }
    ;

/* OPEN and CLOSE: the modes, the files and their options. */
open_body
    : open_group { ACT(15) }
    | open_body open_group { ACT(16) }
    ;

open_group
    : open_mode file_items { ACT(16) }
    ;

open_mode
    : T_INPUT { ACT(46) }
    | T_OUTPUT { ACT(46) }
    | T_I_O { ACT(46) }
    | T_EXTEND { ACT(46) }
    ;

close_body
    : file_items { ACT(15) }
    ;

file_items
    : file_item { ACT(15) }
    | file_items file_item { ACT(16) }
    ;

file_item
    : data_ref %prec LOW { ACT(15) }
    | data_ref file_options %prec LOW { ACT(16) }
    ;

file_options
    : file_option { ACT(15) }
    | file_options file_option { ACT(16) }
    ;

file_option
    : T_REVERSED { ACT(46) }
    | T_WITH { ACT(46) }
    | T_NO { ACT(46) }
    | T_REWIND { ACT(46) }
    | T_REEL { ACT(46) }
    | T_UNIT { ACT(46) }
    | T_FOR { ACT(46) }
    | T_REMOVAL { ACT(46) }
    | T_LOCK { ACT(46) }
    ;

/* READ, WRITE, REWRITE, DELETE, RELEASE and RETURN: the file or record and
 * the phrases that name data. */
read_body
    : data_ref %prec LOW { ACT(15) }
    | data_ref read_options %prec LOW { ACT(16) }
    ;

read_options
    : read_option { ACT(15) }
    | read_options read_option { ACT(16) }
    ;

read_option
    : T_NEXT { ACT(46) }
    | T_RECORD { ACT(46) }
    | T_WITH { ACT(46) }
    | T_LOCK { ACT(46) }
    | T_INTO identifier { ACT(39) }
    | T_KEY data_ref { ACT(39) }
    | T_KEY T_IS data_ref { ACT(26) }
    ;

write_body
    : data_ref %prec LOW { ACT(15) }
    | data_ref write_options %prec LOW { ACT(16) }
    ;

write_options
    : write_option { ACT(15) }
    | write_options write_option { ACT(16) }
    ;

write_option
    : T_FROM operand { ACT(39) }
    | advance_word advance_amount { ACT(16) }
    | advance_word T_ADVANCING advance_amount { ACT(20) }
    ;

advance_word
    : T_BEFORE { ACT(46) }
    | T_AFTER { ACT(46) }
    ;

advance_amount
    : operand %prec LOW { ACT(15) }
    | operand T_LINE { ACT(10) }
    | T_PAGE { ACT(46) }
    ;

rewrite_body
    : data_ref %prec LOW { ACT(15) }
    | data_ref T_FROM operand { ACT(20) }
    ;

release_body
    : data_ref %prec LOW { ACT(15) }
    | data_ref T_FROM operand { ACT(20) }
    ;

delete_body
    : data_ref %prec LOW { ACT(15) }
    | data_ref T_RECORD { ACT(10) }
    ;

return_body
    : data_ref %prec LOW { ACT(15) }
    | data_ref return_options %prec LOW { ACT(16) }
    ;

return_options
    : return_option { ACT(15) }
    | return_options return_option { ACT(16) }
    ;

return_option
    : T_RECORD { ACT(46) }
    | T_INTO identifier { ACT(39) }
    ;

/* SET: TO a value, UP BY or DOWN BY an amount, switches TO ON or OFF,
 * condition names TO TRUE. */
set_body
    : set_item { ACT(15) }
    | set_body set_item { ACT(16) }
    ;

set_item
    : identifiers T_TO set_value { ACT(20) }
    | identifiers T_UP T_BY operand { ACT(P) }
    | identifiers T_DOWN T_BY operand { ACT(P) }
    ;

set_value
    : operand { ACT(15) }
    | T_ON { ACT(46) }
    | T_OFF { ACT(46) }
    | T_TRUE { ACT(46) }
    ;

/* STRING: groups of sending operands DELIMITED BY an operand or SIZE,
 * INTO the receiver, WITH POINTER. */
string_body
    : string_groups T_INTO identifier %prec LOW { ACT(20) }
    | string_groups T_INTO identifier pointer_phrase { ACT(P) }
    ;

string_groups
    : string_group { ACT(15) }
    | string_groups string_group { ACT(16) }
    ;

string_group
    : operands T_DELIMITED delimiter { ACT(20) }
    | operands T_DELIMITED T_BY delimiter { ACT(P) }
    ;

delimiter
    : operand { ACT(15) }
    | T_SIZE { ACT(46) }
    ;

pointer_phrase
    : T_POINTER identifier { ACT(39) }
    | T_WITH T_POINTER identifier { ACT(26) }
    ;

/* UNSTRING: the sending identifier, DELIMITED BY [ALL] operands joined by
 * OR, INTO receivers with DELIMITER IN and COUNT IN, WITH POINTER and
 * TALLYING IN. */
unstring_body
    : identifier unstring_delimiters T_INTO unstring_targets unstring_tail { ACT(P) }
    | identifier T_INTO unstring_targets unstring_tail { ACT(P) }
    ;

unstring_delimiters
    : T_DELIMITED unstring_delimiter { ACT(39) }
    | T_DELIMITED T_BY unstring_delimiter { ACT(26) }
    | unstring_delimiters T_OR unstring_delimiter { ACT(20) }
    ;

unstring_delimiter
    : operand { ACT(15) }
    | T_ALL identifier { ACT(39) }
    ;

unstring_targets
    : unstring_target { ACT(15) }
    | unstring_targets unstring_target { ACT(16) }
    ;

unstring_target
    : identifier %prec LOW { ACT(15) }
    | identifier unstring_target_phrases %prec LOW { ACT(16) }
    ;

unstring_target_phrases
    : unstring_target_phrase { ACT(15) }
    | unstring_target_phrases unstring_target_phrase { ACT(16) }
    ;

unstring_target_phrase
    : T_DELIMITER in_word identifier { ACT(P) }
    | T_COUNT in_word identifier { ACT(P) }
    ;

in_word
    : { ACT(302) }
    | T_IN { ACT(46) }
    ;

unstring_tail
    : %prec LOW { ACT(302) }
    | pointer_phrase %prec LOW { ACT(15) }
    | tallying_phrase { ACT(15) }
    | pointer_phrase tallying_phrase { ACT(16) }
    ;

tallying_phrase
    : T_TALLYING in_word identifier { ACT(P) }
    ;

/* INSPECT: the inspected identifier and its TALLYING, REPLACING or
 * CONVERTING phrases, kept as written. */
inspect_body
    : identifier inspect_words %prec LOW { ACT(16) }
    ;

inspect_words
    : inspect_word { ACT(15) }
    | inspect_words inspect_word { ACT(16) }
    ;

inspect_word
    : operand { ACT(15) }
    | T_ALL identifier { ACT(39) }
    | T_TALLYING { ACT(46) }
    | T_FOR { ACT(46) }
    | T_CHARACTERS { ACT(46) }
    | T_LEADING { ACT(46) }
    | T_FIRST { ACT(46) }
    | T_BEFORE { ACT(46) }
    | T_AFTER { ACT(46) }
    | T_INITIAL { ACT(46) }
    | T_REPLACING { ACT(46) }
    | T_BY { ACT(46) }
    | T_CONVERTING { ACT(46) }
    | T_TO { ACT(46) }
    ;

/* INITIALIZE: the identifiers and the REPLACING phrase. */
initialize_body
    : identifiers %prec LOW { ACT(15) }
    | identifiers T_REPLACING replacing_items %prec LOW { ACT(20) }
    ;

replacing_items
    : replacing_item { ACT(15) }
    | replacing_items replacing_item { ACT(16) }
    ;

replacing_item
    : replacing_category T_BY operand { ACT(20) }
    | replacing_category T_DATA T_BY operand { ACT(P) }
    ;

replacing_category
    : T_ALPHABETIC { ACT(46) }
    | T_ALPHANUMERIC { ACT(46) }
    | T_NUMERIC { ACT(46) }
    | T_ALPHANUMERIC_EDITED { ACT(46) }
    | T_NUMERIC_EDITED { ACT(46) }
    | T_NATIONAL { ACT(46) }
    | T_NATIONAL_EDITED { ACT(46) }
    ;

/* SEARCH [ALL]: the table and the VARYING index. */
search_target
    : identifier %prec LOW { ACT(15) }
    | T_ALL identifier { ACT(39) }
    | identifier T_VARYING identifier { ACT(20) }
    ;

/* PROCEDURE DIVISION USING: the data names. */
using_phrase
    : T_USING data_names { ACT(39) }
    ;

/* SORT and MERGE: the file, its keys, the collating sequence, and the
 * input and output procedures or files, kept as written. */
sort_body
    : data_ref sort_words %prec LOW { ACT(16) }
    ;

sort_words
    : sort_word { ACT(15) }
    | sort_words sort_word { ACT(16) }
    ;

sort_word
    : data_ref { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    | T_ON { ACT(46) }
    | T_ASCENDING { ACT(46) }
    | T_DESCENDING { ACT(46) }
    | T_KEY { ACT(46) }
    | T_IS { ACT(46) }
    | T_WITH { ACT(46) }
    | T_DUPLICATES { ACT(46) }
    | T_DUPLICATES T_IN T_ORDER { ACT(29) }
    | T_COLLATING { ACT(46) }
    | T_SEQUENCE { ACT(46) }
    | T_INPUT { ACT(46) }
    | T_OUTPUT { ACT(46) }
    | T_PROCEDURE { ACT(46) }
    | T_THROUGH { ACT(46) }
    | T_USING { ACT(46) }
    | T_GIVING { ACT(46) }
    ;

/* USE: the declarative's kind and the files, modes, report or debugged
 * items it applies to. */
use_body
    : use_words T_PROCEDURE on_word use_targets { ACT(P) }
    | T_FOR T_DEBUGGING on_word debug_targets { ACT(P) }
    | T_BEFORE T_REPORTING identifier { ACT(26) }
    ;

use_words
    : use_word { ACT(15) }
    | use_words use_word { ACT(16) }
    ;

use_word
    : T_GLOBAL { ACT(46) }
    | T_AFTER { ACT(46) }
    | T_BEFORE { ACT(46) }
    | T_STANDARD { ACT(46) }
    | T_EXCEPTION { ACT(46) }
    | T_ERROR { ACT(46) }
    | T_BEGINNING { ACT(46) }
    | T_ENDING { ACT(46) }
    | T_FILE_token { ACT(46) }
    | T_REEL { ACT(46) }
    | T_UNIT { ACT(46) }
    | T_LABEL { ACT(46) }
    ;

use_targets
    : use_target { ACT(15) }
    | use_targets use_target { ACT(16) }
    ;

use_target
    : data_ref { ACT(15) }
    | T_INPUT { ACT(46) }
    | T_OUTPUT { ACT(46) }
    | T_I_O { ACT(46) }
    | T_EXTEND { ACT(46) }
    ;

debug_targets
    : debug_target { ACT(15) }
    | debug_targets debug_target { ACT(16) }
    ;

debug_target
    : data_ref { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    | T_ALL T_PROCEDURES { ACT(11) }
    | T_ALL T_REFERENCES T_OF data_ref { ACT(53) }
    | T_ALL data_ref { ACT(39) }
    ;

/* The communication statements: RECEIVE with its NO DATA and WITH DATA
 * phrases, SEND, ENABLE and DISABLE with the KEY, PURGE. */
receive_body
    : data_ref T_MESSAGE T_INTO identifier { ACT(P) }
    | data_ref T_SEGMENT T_INTO identifier { ACT(P) }
    ;

receive_phrases
    : receive_phrase { ACT(15) }
    | receive_phrases receive_phrase { ACT(16) }
    ;

receive_phrase
    : data_word statements %prec LOW { ACT(22) }
    ;

data_word
    : T_NO T_DATA { ACT(11) }
    | T_WITH T_DATA { ACT(11) }
    ;

send_body
    : data_ref %prec LOW { ACT(15) }
    | data_ref send_options %prec LOW { ACT(16) }
    ;

send_options
    : send_option { ACT(15) }
    | send_options send_option { ACT(16) }
    ;

send_option
    : T_FROM identifier { ACT(39) }
    | T_WITH send_indicator { ACT(39) }
    | advance_word advance_amount { ACT(16) }
    | advance_word T_ADVANCING advance_amount { ACT(20) }
    | T_REPLACING %prec LOW { ACT(46) }
    | T_REPLACING T_LINE { ACT(11) }
    ;

send_indicator
    : identifier { ACT(15) }
    | T_ESI { ACT(46) }
    | T_EMI { ACT(46) }
    | T_EGI { ACT(46) }
    ;

enable_body
    : enable_mode data_ref %prec LOW { ACT(16) }
    | enable_mode data_ref T_KEY operand { ACT(P) }
    | enable_mode data_ref T_WITH T_KEY operand { ACT(P) }
    ;

enable_mode
    : T_INPUT %prec LOW { ACT(46) }
    | T_INPUT T_TERMINAL { ACT(11) }
    | T_I_O T_TERMINAL { ACT(11) }
    | T_OUTPUT { ACT(46) }
    ;

/* GO TO: procedure names, optionally DEPENDING ON an identifier; GO TO
 * alone is the paragraph that ALTER sets. */
go_statement
    : T_GO %prec LOW { ACT(46) }
    | T_GO T_TO %prec LOW { ACT(11) }
    | T_GO go_target { ACT(39) }
    | T_GO T_TO go_target { ACT(26) }
    ;

go_target
    : procedure_names %prec LOW { ACT(15) }
    | procedure_names T_DEPENDING on_word identifier { ACT(35) }
    ;

procedure_names
    : procedure_ref { ACT(15) }
    | procedure_names procedure_ref { ACT(16) }
    ;

procedure_ref
    : data_ref %prec LOW { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    ;

on_word
    : %prec LOW { ACT(302) }
    | T_ON { ACT(46) }
    ;

/* START: the file and its KEY phrase. A Start-for token opens the KEY
 * phrase. */
start_target
    : data_ref %prec LOW { ACT(15) }
    | data_ref start_key start_noise data_ref { ACT(30) }
    ;

start_key
    : start_key_words T_EQ { ACT(250) }
    | start_key_words T_GT { ACT(250) }
    | start_key_words T_LT { ACT(250) }
    | start_key_words T_G_EQ { ACT(250) }
    | start_key_words T_L_EQ { ACT(250) }
    | start_key_words T_NOT_LT { ACT(250) }
    | start_key_words T_NOT_GT { ACT(250) }
    | start_key_words T_NOT_EQ { ACT(250) }
    ;

start_key_words
    : T_KEY { ACT(46) }
    | T_KEY T_IS { ACT(11) }
    ;

/* GREATER THAN OR EQUAL TO: the words after the relation stay as written. */
start_noise
    : %prec LOW { ACT(302) }
    | start_noise_words { ACT(15) }
    ;

start_noise_words
    : start_noise_word { ACT(15) }
    | start_noise_words start_noise_word { ACT(16) }
    ;

start_noise_word
    : T_THAN { ACT(46) }
    | T_TO { ACT(46) }
    | T_OR { ACT(46) }
    | T_EQ { ACT(46) }
    ;

/* An identifier: a data reference with its subscripts and reference
 * modification, or an intrinsic function with its arguments. The words in
 * the parentheses are kept as they stand. */
identifier
    : data_ref %prec LOW { ACT(15) }
    | data_ref paren_groups %prec LOW { ACT(16) }
    | function_ref %prec LOW { ACT(15) }
    | function_ref paren_groups %prec LOW { ACT(16) }
    ;

paren_groups
    : paren_group { ACT(15) }
    | paren_groups paren_group { ACT(16) }
    ;

paren_group
    : T_Lp paren_words T_Rp { ACT(25) }
    ;

paren_words
    : paren_word { ACT(15) }
    | paren_words paren_word { ACT(16) }
    ;

paren_word
    : identifier { ACT(15) }
    | paren_group { ACT(15) }
    | literal_value { ACT(15) }
    | T_Add { ACT(46) }
    | T_Sub { ACT(46) }
    | T_Mul { ACT(46) }
    | T_Div { ACT(46) }
    | T_Exp { ACT(46) }
    | T_Collon { ACT(46) }
    | T_COMMA { ACT(46) }
    ;

/* Literals and figurative constants as operands. */
literal_value
    : T_Numeric_Constants { ACT(46) }
    | T_String_constant { ACT(46) }
    | T_ZERO { ACT(46) }
    | T_SPACE { ACT(46) }
    | T_HIGH_VALUE { ACT(46) }
    | T_LOW_VALUE { ACT(46) }
    | T_QUOTE { ACT(46) }
    | T_Figurative_NULL { ACT(46) }
    | T_ALL T_String_constant { ACT(11) }
    | T_ALL T_Numeric_Constants { ACT(11) }
    | T_ALL T_ZERO { ACT(11) }
    | T_ALL T_SPACE { ACT(11) }
    | T_ALL T_HIGH_VALUE { ACT(11) }
    | T_ALL T_LOW_VALUE { ACT(11) }
    | T_ALL T_QUOTE { ACT(11) }
    ;

/* An operand of a statement: an identifier or a literal, which may be signed. */
operand
    : identifier { ACT(15) }
    | literal_value { ACT(15) }
    | T_Add T_Numeric_Constants { ACT(11) }
    | T_Sub T_Numeric_Constants { ACT(11) }
    ;

/* The conditional phrases of a statement, by the statements that take
 * them; each phrase ends with an End-e marker. */
size_phrases
    : size_phrase { ACT(15) }
    | size_phrases size_phrase { ACT(16) }
    ;

size_phrase
    : size_word statements %prec LOW { ACT(22) }
    ;

size_word
    : T_ON_SIZE_ERROR { ACT(46) }
    | T_NOT_ON_SIZE_ERROR { ACT(46) }
    ;

read_phrases
    : read_phrase { ACT(15) }
    | read_phrases read_phrase { ACT(16) }
    ;

read_phrase
    : read_word statements %prec LOW { ACT(22) }
    ;

read_word
    : T_END { ACT(46) }
    | T_NOT_END { ACT(46) }
    | T_INVALID { ACT(46) }
    | T_NOT_INVALID { ACT(46) }
    ;

atend_phrases
    : atend_phrase { ACT(15) }
    | atend_phrases atend_phrase { ACT(16) }
    ;

atend_phrase
    : atend_word statements %prec LOW { ACT(22) }
    ;

atend_word
    : T_END { ACT(46) }
    | T_NOT_END { ACT(46) }
    ;

write_phrases
    : write_phrase { ACT(15) }
    | write_phrases write_phrase { ACT(16) }
    ;

write_phrase
    : write_word statements %prec LOW { ACT(22) }
    ;

write_word
    : T_INVALID { ACT(46) }
    | T_NOT_INVALID { ACT(46) }
    | T_EOP { ACT(46) }
    | T_NOT_EOP { ACT(46) }
    ;

invalid_phrases
    : invalid_phrase { ACT(15) }
    | invalid_phrases invalid_phrase { ACT(16) }
    ;

invalid_phrase
    : invalid_word statements %prec LOW { ACT(22) }
    ;

invalid_word
    : T_INVALID { ACT(46) }
    | T_NOT_INVALID { ACT(46) }
    ;

call_phrases
    : call_phrase { ACT(15) }
    | call_phrases call_phrase { ACT(16) }
    ;

call_phrase
    : call_word statements %prec LOW { ACT(22) }
    ;

call_word
    : T_OVERFLOW { ACT(46) }
    | T_EXCEPTION { ACT(46) }
    | T_NOT_EXCEPTION { ACT(46) }
    ;

overflow_phrases
    : overflow_phrase { ACT(15) }
    | overflow_phrases overflow_phrase { ACT(16) }
    ;

overflow_phrase
    : overflow_word statements %prec LOW { ACT(22) }
    ;

overflow_word
    : T_OVERFLOW { ACT(46) }
    | T_NOT_OVERFLOW { ACT(46) }
    ;

exception_phrases
    : exception_phrase { ACT(15) }
    | exception_phrases exception_phrase { ACT(16) }
    ;

exception_phrase
    : exception_word statements %prec LOW { ACT(22) }
    ;

exception_word
    : T_EXCEPTION { ACT(46) }
    | T_NOT_EXCEPTION { ACT(46) }
    ;

/* IF: the first part, an End-e after the first branch, an optional ELSE
 * branch and a closing End-e; THEN and END-IF are hidden. */
if_statement
    : if_head statements %prec LOW { ACT(219) }
    | if_head T_THEN statements %prec LOW { ACT(220) }
    | if_head statements T_ELSE statements %prec LOW { ACT(223) }
    | if_head T_THEN statements T_ELSE statements %prec LOW { ACT(224) }
    | if_head statements T_END_IF { ACT(227) }
    | if_head T_THEN statements T_END_IF { ACT(228) }
    | if_head statements T_ELSE statements T_END_IF { ACT(231) }
    | if_head T_THEN statements T_ELSE statements T_END_IF { ACT(232) }
    ;

if_head
    : T_IF condition { ACT(214) }
    ;

/* EVALUATE: the subjects' kinds are kept until the statement ends, so
 * that the objects of each WHEN phrase are parsed against them. */
evaluate_statement
    : evaluate_head evaluate_whens %prec LOW { ACT(212) }
    | evaluate_head evaluate_whens T_END_EVALUATE { ACT(213) }
    ;

evaluate_head
    : T_EVALUATE subjects { ACT(214) }
    ;

subjects
    : condition_nodes { ACT(162) }
    ;

evaluate_whens
    : evaluate_when { ACT(15) }
    | evaluate_whens evaluate_when { ACT(16) }
    ;

evaluate_when
    : when_head %prec LOW { ACT(15) }
    | when_head statements %prec LOW { ACT(22) }
    ;

when_head
    : T_WHEN objects { ACT(214) }
    | T_WHEN T_OTHER { ACT(P) }
    ;

objects
    : condition_nodes { ACT(161) }
    ;

search_statement
    : T_SEARCH search_target search_whens %prec LOW { ACT(P) }
    | T_SEARCH search_target search_whens T_END_SEARCH { ACT(P) }
    | T_SEARCH search_target atend_phrase search_whens %prec LOW { ACT(P) }
    | T_SEARCH search_target atend_phrase search_whens T_END_SEARCH { ACT(P) }
    ;

search_whens
    : search_when { ACT(15) }
    | search_whens search_when { ACT(16) }
    ;

search_when
    : search_when_head statements %prec LOW { ACT(22) }
    | T_WHEN condition T_NEXT T_SENTENCE { ACT(300) }
    ;

/* WHEN condition NEXT SENTENCE is one phrase without an End-e. */
search_when_head
    : T_WHEN condition { ACT(214) }
    ;

perform_statement
    : T_PERFORM perform_target %prec LOW { ACT(P) }
    | T_PERFORM perform_target perform_loop { ACT(P) }
    | T_PERFORM perform_target thru perform_target %prec LOW { ACT(P) }
    | T_PERFORM perform_target thru perform_target perform_loop { ACT(P) }
    | T_PERFORM times_phrase statements T_END_PERFORM { ACT(P) }
    | T_PERFORM times_phrase T_END_PERFORM { ACT(P) }
    | T_PERFORM perform_condition statements T_END_PERFORM { ACT(P) }
    | T_PERFORM perform_condition T_END_PERFORM { ACT(P) }
    | T_PERFORM statements T_END_PERFORM { ACT(P) }
    ;

thru
    : T_THROUGH { ACT(46) }
    ;

perform_target
    : data_ref { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    ;

/* n TIMES: a count written as one name that is an integer becomes a number. */
times_phrase
    : times_count T_TIMES { ACT(238) }
    ;

times_count
    : identifier { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    ;

perform_loop
    : times_phrase { ACT(15) }
    | perform_condition { ACT(15) }
    ;

perform_condition
    : T_UNTIL condition { ACT(214) }
    | test_phrase T_UNTIL condition { ACT(237) }
    | varying_list { ACT(15) }
    | test_phrase varying_list { ACT(P) }
    ;

test_phrase
    : T_WITH T_TEST T_BEFORE { ACT(P) }
    | T_WITH T_TEST T_AFTER { ACT(P) }
    | T_TEST T_BEFORE { ACT(P) }
    | T_TEST T_AFTER { ACT(P) }
    ;

/* VARYING and each AFTER: the identifier, its FROM and BY operands, and
 * the condition that ends the loop, linked in after UNTIL. */
varying_list
    : T_VARYING identifier T_FROM operand T_BY operand T_UNTIL condition { ACT(240) }
    | varying_list T_AFTER identifier T_FROM operand T_BY operand T_UNTIL condition { ACT(241) }
    ;

exec_sql
    : T_EXEC T_SQL T_Sql_stmt_string T_END_EXEC { ACT(301) }
    | T_EXEC T_Symbol T_Sql_stmt_string T_END_EXEC { ACT(301) }
    | T_EXEC T_DCSQL T_Sql_stmt_string T_END_EXEC { ACT(301) }
    ;

/* ---------------- conditions ----------------
 * The words of a condition become value nodes; the completed condition is
 * regrouped and written back as a run with bracketing markers, which the
 * rule that uses the condition links in after the keyword before it. */

condition
    : condition_nodes { ACT(163) }
    ;

condition_nodes
    : condition_list { ACT(165) }
    ;

/* The words of a condition, collected left to right: a condition of any
 * length takes a fixed depth of the parser stack. */
condition_list
    : condition_unit { ACT(164) }
    | condition_list condition_unit { ACT(323) }
    ;

/* One word of a condition with the words written in front of it: IS, THAN
 * and TO are dropped, signs and arithmetic operators become nodes before it. */
condition_unit
    : condition_item { ACT(180) }
    | T_IS condition_unit { ACT(168) }
    | T_THAN condition_unit { ACT(168) }
    | T_TO condition_unit { ACT(168) }
    | T_Add condition_unit { ACT(185) }
    | T_Sub condition_unit { ACT(185) }
    | T_Mul condition_unit { ACT(186) }
    | T_Div condition_unit { ACT(186) }
    | T_Exp condition_unit { ACT(186) }
    ;

condition_item
    : data_ref { ACT(189) }
    | function_ref { ACT(189) }
    | condition_literal { ACT(189) }
    | T_AND { ACT(169) }
    | T_OR { ACT(170) }
    | T_NOT { ACT(171) }
    | T_GT no_words { ACT(172) }
    | T_LT no_words { ACT(174) }
    | T_EQ no_words { ACT(173) }
    | T_G_EQ no_words { ACT(173) }
    | T_L_EQ no_words { ACT(173) }
    | T_NOT_GT no_words { ACT(173) }
    | T_NOT_LT no_words { ACT(173) }
    | T_NOT_EQ no_words { ACT(173) }
    | T_NUMERIC { ACT(175) }
    | T_ALPHABETIC { ACT(175) }
    | T_ALPHABETIC_LOWER { ACT(175) }
    | T_ALPHABETIC_UPPER { ACT(175) }
    | T_BOOLEAN { ACT(175) }
    | T_KANJI { ACT(175) }
    | T_DBCS { ACT(175) }
    | T_NOT_NUMERIC { ACT(175) }
    | T_NOT_ALPHABETIC { ACT(175) }
    | T_NOT_ALPHABETIC_LOWER { ACT(175) }
    | T_NOT_ALPHABETIC_UPPER { ACT(175) }
    | T_NOT_BOOLEAN { ACT(175) }
    | T_NOT_KANJI { ACT(175) }
    | T_NOT_DBCS { ACT(175) }
    | T_POSITIVE { ACT(176) }
    | T_NEGATIVE { ACT(176) }
    | T_NOT_POSITIVE { ACT(176) }
    | T_NOT_NEGATIVE { ACT(176) }
    | T_NOT_ZERO { ACT(176) }
    | T_ALSO { ACT(177) }
    | T_ANY { ACT(178) }
    | T_TRUE { ACT(178) }
    | T_FALSE { ACT(178) }
    | T_THROUGH { ACT(179) }
    | T_ZERO { ACT(194) }
    | T_SPACE { ACT(193) }
    | T_HIGH_VALUE { ACT(193) }
    | T_LOW_VALUE { ACT(193) }
    | T_QUOTE { ACT(195) }
    | T_Figurative_NULL { ACT(195) }
    | T_ALL all_value { ACT(188) }
    | T_Lp condition_nodes T_Rp { ACT(190) }
    | T_Lp condition_nodes T_Collon T_Rp { ACT(191) }
    | T_Lp condition_nodes T_Collon condition_nodes T_Rp { ACT(192) }
    ;

condition_literal
    : T_Numeric_Constants { ACT(46) }
    | T_String_constant { ACT(46) }
    ;

all_value
    : condition_literal { ACT(189) }
    | T_SPACE { ACT(193) }
    | T_ZERO { ACT(194) }
    | T_HIGH_VALUE { ACT(193) }
    | T_LOW_VALUE { ACT(193) }
    | T_QUOTE { ACT(195) }
    ;

no_words
    : { ACT(302) }
    ;

/* Operands of statements. */
ptoks_opt
    : %prec LOW { ACT(302) }
    | ptoks %prec LOW { ACT(15) }
    ;

ptoks
    : ptok { ACT(15) }
    | ptoks ptok { ACT(16) }
    ;

ptok
    : data_ref %prec LOW { ACT(15) }
    | function_ref { ACT(15) }
    | T_Numeric_Constants { ACT(46) }
    | T_String_constant { ACT(46) }
    | T_Lp { ACT(46) }
    | T_Rp { ACT(46) }
    | T_Collon { ACT(46) }
    | T_RANDOM { ACT(46) }
    | T_RANGE { ACT(46) }
    | T_SUM { ACT(46) }
    | T_LENGTH { ACT(46) }
    | T_IN { ACT(46) }
    | T_OF { ACT(46) }
    | pword { ACT(15) }
    ;

/* A data reference: one name, qualified by IN or OF. */
data_ref
    : T_Symbol { ACT(307) }
    | data_ref T_OF T_Symbol { ACT(308) }
    | data_ref T_IN T_Symbol { ACT(317) }
    ;

function_ref
    : T_FUNCTION T_Symbol { ACT(309) }
    | T_FUNCTION T_RANDOM { ACT(310) }
    | T_FUNCTION T_RANGE { ACT(311) }
    | T_FUNCTION T_SUM { ACT(312) }
    | T_FUNCTION T_LENGTH { ACT(313) }
    ;

pword
    : T_ACCESS { ACT(46) }
    | T_ACTUAL { ACT(46) }
    | T_ADVANCING { ACT(46) }
    | T_AFTER { ACT(46) }
    | T_ALL { ACT(46) }
    | T_ALPHABET { ACT(46) }
    | T_ALPHABETIC { ACT(46) }
    | T_ALPHABETIC_LOWER { ACT(46) }
    | T_ALPHABETIC_UPPER { ACT(46) }
    | T_ALPHANUMERIC { ACT(46) }
    | T_ALPHANUMERIC_EDITED { ACT(46) }
    | T_ALSO { ACT(46) }
    | T_ALTERNATE { ACT(46) }
    | T_AND { ACT(46) }
    | T_ANY { ACT(46) }
    | T_APPLY { ACT(46) }
    | T_AREA { ACT(46) }
    | T_ASCENDING { ACT(46) }
    | T_ASSIGN { ACT(46) }
    | T_AT { ACT(46) }
    | T_AUTHOR { ACT(46) }
    | T_BEFORE { ACT(46) }
    | T_BEGINNING { ACT(46) }
    | T_BINARY { ACT(46) }
    | T_BIT { ACT(46) }
    | T_BLANK { ACT(46) }
    | T_BLOCK { ACT(46) }
    | T_BOOLEAN { ACT(46) }
    | T_BOTTOM { ACT(46) }
    | T_BY { ACT(46) }
    | T_CD { ACT(46) }
    | T_CF { ACT(46) }
    | T_CH { ACT(46) }
    | T_CHARACTER { ACT(46) }
    | T_CHARACTERS { ACT(46) }
    | T_CLASS { ACT(46) }
    | T_CODE { ACT(46) }
    | T_CODE_SET { ACT(46) }
    | T_COLLATING { ACT(46) }
    | T_COLUMN { ACT(46) }
    | T_COMMA { ACT(46) }
    | T_COMMON { ACT(46) }
    | T_COMMUNICATION { ACT(46) }
    | T_COMP { ACT(46) }
    | T_COMP_1 { ACT(46) }
    | T_COMP_2 { ACT(46) }
    | T_COMP_3 { ACT(46) }
    | T_COMP_4 { ACT(46) }
    | T_COMP_5 { ACT(46) }
    | T_CONFIGURATION { ACT(46) }
    | T_CONNECT { ACT(46) }
    | T_CONSTANT { ACT(46) }
    | T_CONTAINS { ACT(46) }
    | T_CONTENT { ACT(46) }
    | T_CONTROL { ACT(46) }
    | T_CONVERTING { ACT(46) }
    | T_CORE_INDEX { ACT(46) }
    | T_CORRESPONDING { ACT(46) }
    | T_COUNT { ACT(46) }
    | T_CRP { ACT(46) }
    | T_CURRENCY { ACT(46) }
    | T_CURRENT { ACT(46) }
    | T_DATA { ACT(46) }
    | T_DATE { ACT(46) }
    | T_DATE_COMPILED { ACT(46) }
    | T_DATE_WRITTEN { ACT(46) }
    | T_DAY { ACT(46) }
    | T_DAY_OF_WEEK { ACT(46) }
    | T_DBCS { ACT(46) }
    | T_DB_EXCEPTION { ACT(46) }
    | T_DE { ACT(46) }
    | T_DEAD_LOCK { ACT(46) }
    | T_DEBUGGING { ACT(46) }
    | T_DECIMAL_POINT { ACT(46) }
    | T_DELIMITED { ACT(46) }
    | T_DELIMITER { ACT(46) }
    | T_DEPENDING { ACT(46) }
    | T_DESCENDING { ACT(46) }
    | T_DESTINATION { ACT(46) }
    | T_DESTINATION_1 { ACT(46) }
    | T_DESTINATION_2 { ACT(46) }
    | T_DESTINATION_3 { ACT(46) }
    | T_DETAIL { ACT(46) }
    | T_DISCONNECT { ACT(46) }
    | T_DISP { ACT(46) }
    | T_DIVISION { ACT(46) }
    | T_DOWN { ACT(46) }
    | T_DUPLICATE { ACT(46) }
    | T_DUPLICATES { ACT(46) }
    | T_DYNAMIC { ACT(46) }
    | T_EGCS { ACT(46) }
    | T_EGI { ACT(46) }
    | T_EMI { ACT(46) }
    | T_ENDING { ACT(46) }
    | T_ENTRY { ACT(46) }
    | T_ENVIRONMENT { ACT(46) }
    | T_ERASE { ACT(46) }
    | T_ERROR { ACT(46) }
    | T_ESI { ACT(46) }
    | T_EVERY { ACT(46) }
    | T_EXOR { ACT(46) }
    | T_EXTEND { ACT(46) }
    | T_EXTERNAL { ACT(46) }
    | T_FALSE { ACT(46) }
    | T_FD { ACT(46) }
    | T_FILE_CONTROL { ACT(46) }
    | T_FILLER { ACT(46) }
    | T_FINAL { ACT(46) }
    | T_FIND { ACT(46) }
    | T_FINISH { ACT(46) }
    | T_FIRST { ACT(46) }
    | T_FOOTING { ACT(46) }
    | T_FOR { ACT(46) }
    | T_FORMAT { ACT(46) }
    | T_FORMATTED { ACT(46) }
    | T_FROM { ACT(46) }
    | T_GET { ACT(46) }
    | T_GIVING { ACT(46) }
    | T_GLOBAL { ACT(46) }
    | T_GROBAL { ACT(46) }
    | T_GROUP { ACT(46) }
    | T_HEADING { ACT(46) }
    | T_IDENTIFICATION { ACT(46) }
    | T_INDEX { ACT(46) }
    | T_INDEXED { ACT(46) }
    | T_INDICATE { ACT(46) }
    | T_INITIAL { ACT(46) }
    | T_INPUT { ACT(46) }
    | T_INPUT_OUTPUT { ACT(46) }
    | T_INSTALLATION { ACT(46) }
    | T_INTO { ACT(46) }
    | T_IS { ACT(46) }
    | T_I_O { ACT(46) }
    | T_I_O_CONTROL { ACT(46) }
    | T_JUSTIFIED { ACT(46) }
    | T_KANJI { ACT(46) }
    | T_KEY { ACT(46) }
    | T_LABEL { ACT(46) }
    | T_LAST { ACT(46) }
    | T_LEADING { ACT(46) }
    | T_LEAVE { ACT(46) }
    | T_LEFT { ACT(46) }
    | T_LIMIT { ACT(46) }
    | T_LINAGE { ACT(46) }
    | T_LINE { ACT(46) }
    | T_LINKAGE { ACT(46) }
    | T_LOCK { ACT(46) }
    | T_MEMORY { ACT(46) }
    | T_MESSAGE { ACT(46) }
    | T_MODE { ACT(46) }
    | T_MODE_1 { ACT(46) }
    | T_MODE_2 { ACT(46) }
    | T_MODE_3 { ACT(46) }
    | T_MODIFY { ACT(46) }
    | T_MODULES { ACT(46) }
    | T_MULTICON { ACT(46) }
    | T_MULTIPLE { ACT(46) }
    | T_NATIONAL { ACT(46) }
    | T_NATIONAL_EDITED { ACT(46) }
    | T_NATIVE { ACT(46) }
    | T_NEGATIVE { ACT(46) }
    | T_NO { ACT(46) }
    | T_NOMINAL { ACT(46) }
    | T_NOT { ACT(46) }
    | T_NOTE { ACT(46) }
    | T_NUMBER { ACT(46) }
    | T_NUMERIC { ACT(46) }
    | T_NUMERIC_EDITED { ACT(46) }
    | T_OBJECT_COMPUTER { ACT(46) }
    | T_OCCURS { ACT(46) }
    | T_OFF { ACT(46) }
    | T_OMITTED { ACT(46) }
    | T_ON { ACT(46) }
    | T_OPTIONAL { ACT(46) }
    | T_OR { ACT(46) }
    | T_ORDER { ACT(46) }
    | T_ORGANIZATION { ACT(46) }
    | T_OUTPUT { ACT(46) }
    | T_OWNER { ACT(46) }
    | T_PACKED_DECIMAL { ACT(46) }
    | T_PAGE { ACT(46) }
    | T_PASSWORD { ACT(46) }
    | T_PF { ACT(46) }
    | T_PH { ACT(46) }
    | T_PICTURE { ACT(46) }
    | T_PLUS { ACT(46) }
    | T_POINTER { ACT(46) }
    | T_POSITION { ACT(46) }
    | T_POSITIONING { ACT(46) }
    | T_POSITIVE { ACT(46) }
    | T_PRINTING { ACT(46) }
    | T_PRIOR { ACT(46) }
    | T_PROCEDURE { ACT(46) }
    | T_PROCEDURES { ACT(46) }
    | T_PROCEED { ACT(46) }
    | T_PROCESSING { ACT(46) }
    | T_PROGRAM { ACT(46) }
    | T_PROGRAM_ID { ACT(46) }
    | T_QUEUE { ACT(46) }
    | T_RD { ACT(46) }
    | T_RECORD { ACT(46) }
    | T_RECORDING { ACT(46) }
    | T_RECORD_OVERFLOW { ACT(46) }
    | T_REDEFINES { ACT(46) }
    | T_REEL { ACT(46) }
    | T_REFERENCE { ACT(46) }
    | T_REFERENCES { ACT(46) }
    | T_RELATIVE { ACT(46) }
    | T_REMAINDER { ACT(46) }
    | T_REMOVAL { ACT(46) }
    | T_RENAMES { ACT(46) }
    | T_REORG_CRITERIA { ACT(46) }
    | T_REPLACING { ACT(46) }
    | T_REPORT { ACT(46) }
    | T_REPORTING { ACT(46) }
    | T_REREAD { ACT(46) }
    | T_RERUN { ACT(46) }
    | T_RESERVE { ACT(46) }
    | T_REVERSED { ACT(46) }
    | T_REWIND { ACT(46) }
    | T_RF { ACT(46) }
    | T_RH { ACT(46) }
    | T_RIGHT { ACT(46) }
    | T_ROUNDED { ACT(46) }
    | T_RUN { ACT(46) }
    | T_SAME { ACT(46) }
    | T_SAVED_AREA { ACT(46) }
    | T_SD { ACT(46) }
    | T_SECTION { ACT(46) }
    | T_SECURITY { ACT(46) }
    | T_SEGMENT { ACT(46) }
    | T_SEGMENT_LIMIT { ACT(46) }
    | T_SELECT { ACT(46) }
    | T_SELECTED { ACT(46) }
    | T_SELECTIVE { ACT(46) }
    | T_SEPARATE { ACT(46) }
    | T_SEQUENCE { ACT(46) }
    | T_SEQUENTIAL { ACT(46) }
    | T_SESSION { ACT(46) }
    | T_SIGN { ACT(46) }
    | T_SIZE { ACT(46) }
    | T_SORT_MERGE { ACT(46) }
    | T_SOURCE { ACT(46) }
    | T_SOURCE_COMPUTER { ACT(46) }
    | T_SPECIAL_NAMES { ACT(46) }
    | T_STANDARD { ACT(46) }
    | T_STATUS { ACT(46) }
    | T_STORE { ACT(46) }
    | T_SUB_QUEUE_1 { ACT(46) }
    | T_SUB_QUEUE_2 { ACT(46) }
    | T_SUB_QUEUE_3 { ACT(46) }
    | T_SUBRANGE { ACT(46) }
    | T_SUBSCHEMA_NAME { ACT(46) }
    | T_SYMBOLIC { ACT(46) }
    | T_SYNCHRONIZED { ACT(46) }
    | T_TABLE { ACT(46) }
    | T_TALLYING { ACT(46) }
    | T_TAPE { ACT(46) }
    | T_TERMINAL { ACT(46) }
    | T_TEST { ACT(46) }
    | T_TEXT { ACT(46) }
    | T_THROUGH { ACT(46) }
    | T_TIME { ACT(46) }
    | T_TIMES { ACT(46) }
    | T_TO { ACT(46) }
    | T_TOP { ACT(46) }
    | T_TOTALED { ACT(46) }
    | T_TOTALING { ACT(46) }
    | T_TRAILING { ACT(46) }
    | T_TRANSACTION { ACT(46) }
    | T_TRUE { ACT(46) }
    | T_TYPE { ACT(46) }
    | T_UNIT { ACT(46) }
    | T_UNLOCK { ACT(46) }
    | T_UP { ACT(46) }
    | T_UPON { ACT(46) }
    | T_USAGE { ACT(46) }
    | T_USING { ACT(46) }
    | T_VALUE { ACT(46) }
    | T_VARYING { ACT(46) }
    | T_WITH { ACT(46) }
    | T_WITHIN { ACT(46) }
    | T_WORDS { ACT(46) }
    | T_WORKING_STORAGE { ACT(46) }
    | T_WRITE_ONLY { ACT(46) }
    | T_ZERO { ACT(46) }
    | T_SPACE { ACT(46) }
    | T_HIGH_VALUE { ACT(46) }
    | T_LOW_VALUE { ACT(46) }
    | T_THAN { ACT(46) }
    | T_ANGLE { ACT(46) }
    | T_AUTOMATIC { ACT(46) }
    | T_BASED { ACT(46) }
    | T_BASED_STORAGE { ACT(46) }
    | T_CPI { ACT(46) }
    | T_DEGREES { ACT(46) }
    | T_EXCLUSIVE { ACT(46) }
    | T_FONT { ACT(46) }
    | T_FORM { ACT(46) }
    | T_MANUAL { ACT(46) }
    | T_MOCS { ACT(46) }
    | T_PADDING { ACT(46) }
    | T_PITCH { ACT(46) }
    | T_POINT { ACT(46) }
    | T_SCREEN { ACT(46) }
    | T_SOCS { ACT(46) }
    | T_STANDARD_1 { ACT(46) }
    | T_TRACK_LIMIT { ACT(46) }
    | T_TRACK { ACT(46) }
    | T_OTHER { ACT(46) }
    | T_QUOTE { ACT(46) }
    | T_RECORDS { ACT(46) }
    | T_STANDARD_2 { ACT(46) }
    | T_REMARKS { ACT(46) }
    | T_Figurative_NULL { ACT(46) }
    | T_AUTO { ACT(46) }
    | T_BACKGROUND_COLOR { ACT(46) }
    | T_BELL { ACT(46) }
    | T_BLINK { ACT(46) }
    | T_CRT { ACT(46) }
    | T_CURSOR { ACT(46) }
    | T_EOL { ACT(46) }
    | T_EOS { ACT(46) }
    | T_FOREGROUND_COLOR { ACT(46) }
    | T_FULL { ACT(46) }
    | T_HIGHLIGHT { ACT(46) }
    | T_LOWLIGHT { ACT(46) }
    | T_REQUIRED { ACT(46) }
    | T_REVERSE_VIDEO { ACT(46) }
    | T_SECURE { ACT(46) }
    | T_UNDERLINE { ACT(46) }
    | T_DCSQL { ACT(46) }
    | T_INCLUDE { ACT(46) }
    | T_SQL { ACT(46) }
    | T_EQ { ACT(46) }
    | T_GT { ACT(46) }
    | T_G_EQ { ACT(46) }
    | T_LT { ACT(46) }
    | T_L_EQ { ACT(46) }
    | T_NOT_GT { ACT(46) }
    | T_NOT_LT { ACT(46) }
    | T_NOT_EQ { ACT(46) }
    | T_NOT_POSITIVE { ACT(46) }
    | T_NOT_NEGATIVE { ACT(46) }
    | T_NOT_ZERO { ACT(46) }
    | T_NOT_NUMERIC { ACT(46) }
    | T_NOT_ALPHABETIC { ACT(46) }
    | T_NOT_ALPHABETIC_LOWER { ACT(46) }
    | T_NOT_ALPHABETIC_UPPER { ACT(46) }
    | T_NOT_BOOLEAN { ACT(46) }
    | T_NOT_KANJI { ACT(46) }
    | T_NOT_DBCS { ACT(46) }
    | T_Add { ACT(46) }
    | T_Sub { ACT(46) }
    | T_Mul { ACT(46) }
    | T_Div { ACT(46) }
    | T_Exp { ACT(46) }
    | T_Arw { ACT(46) }
    | T_FILE_token { ACT(46) }
    ;

%%
