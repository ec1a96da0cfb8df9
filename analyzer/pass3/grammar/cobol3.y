/*
 * The COBOL grammar of the tree-building pass, written by make_grammar.py.
 *
 * Its input is the token stream of the syntax pass; its terminals are the
 * keyword ids of the syntax tree. Every rule names its tree-building action
 * (actions.def). Programs, file-control entries, data-description entries
 * and the statements of the procedure division are structured; the rest
 * of the environment division and of a statement is read as runs of words.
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
%token T_ALPHANUMERIC_EDIT 269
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
%token T_NOT_ALPHABETIC_LO 703
%token T_NOT_ALPHABETIC_UP 704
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
%token T_BeginId 737
%token T_EndId 738
%token T_BeginCond 739
%token T_EndCond 740
%token T_BeginNumeric 741
%token T_EndNumeric 742
%token T_BeginTop 743
%token T_EndTop 744
%token T_FileTop 745
%token T_Identifier_header 746
%token T_Condition 747
%token T_InnerFunc_header 748
%token T_ABSOLUTE 749
%token T_ADA 750
%token T_ALLOCATE 751
%token T_AS 752
%token T_ASC 753
%token T_ASSERTION 754
%token T_AUTHORIZATION 755
%token T_AVG 756
%token T_BEGIN 757
%token T_BETWEEN 758
%token T_C 759
%token T_CASCADE 760
%token T_CASE 761
%token T_CAST 762
%token T_S_CHAR 763
%token T_CHECK 764
%token T_COALESCE 765
%token T_COBOL 766
%token T_COLUMN_NAME 767
%token T_COLUMN_NUMBER 768
%token T_COMMAND_FUNCTION 769
%token T_COMMIT 770
%token T_COMPLETION 771
%token T_CONSISTENCY 772
%token T_CONSTRAINT 773
%token T_CONSTRAINT_NAME 774
%token T_CONSTRAINT_SCHEMA 775
%token T_CONSTRAINTS 776
%token T_CREATE 777
%token T_CURRENT_UTC 778
%token T_CURSOR_NAME 779
%token T_DATETIME 780
%token T_DEALLOCATE 781
%token T_DEC 782
%token T_DECIMAL 783
%token T_DECLARE 784
%token T_DEFAULT 785
%token T_DESC 786
%token T_DESCRIBE 787
%token T_DESCRIPTOR 788
%token T_DISPLACEMENT 789
%token T_DISTINCT 790
%token T_DOMAIN 791
%token T_DOUBLE 792
%token T_DROP 793
%token T_DYNAMIC_FUNCTION 794
%token T_S_END_EXEC 795
%token T_ESCAPE 796
%token T_EXCEPT 797
%token T_S_EXEC 798
%token T_EXECUTE 799
%token T_EXISTS 800
%token T_EXTRACT 801
%token T_FETCH 802
%token T_FLOAT 803
%token T_FOREIGN 804
%token T_FORTRAN 805
%token T_FOUND 806
%token T_FRACTION 807
%token T_GOTO 808
%token T_GRANT 809
%token T_HAVING 810
%token T_HOUR 811
%token T_IMMEDIATE 812
%token T_INDICATOR 813
%token T_INNER 814
%token T_INSERT 815
%token T_S_INT 816
%token T_INTEGER 817
%token T_INTERSECT 818
%token T_INTERVAL 819
%token T_JOIN 820
%token T_LANGUAGE 821
%token T_LEVEL 822
%token T_LIKE 823
%token T_LOCAL 824
%token T_MATCH 825
%token T_MAX 826
%token T_MIN 827
%token T_MINUTE 828
%token T_MODULE 829
%token T_MONTH 830
%token T_N 831
%token T_NATURAL 832
%token T_NCHAR 833
%token T_S_NONE 834
%token T_S_NULL 835
%token T_NULLIF 836
%token T_OCCURRENCE_NUMBER 837
%token T_OCCURRENCE_ORDER 838
%token T_ONLY 839
%token T_OPTION 840
%token T_OUTER 841
%token T_OVERLAPS 842
%token T_PARTIAL 843
%token T_PASCAL 844
%token T_PLI 845
%token T_PRECISION 846
%token T_PREPARE 847
%token T_PRESERVE 848
%token T_PRIMARY 849
%token T_PRIVILEGES 850
%token T_PUBLIC 851
%token T_REAL 852
%token T_RETURNED_SQLSTATE 853
%token T_REVOKE 854
%token T_ROLLBACK 855
%token T_ROWS 856
%token T_SCHEMA 857
%token T_SCHEMA_NAME 858
%token T_SCROLL 859
%token T_SECOND 860
%token T_SENSITIVE 861
%token T_SMALLINT 862
%token T_SOME 863
%token T_S_SQL 864
%token T_SQLCODE 865
%token T_SQLD 866
%token T_SQLDATA 867
%token T_SQLDESCRIPTOR 868
%token T_SQLDIAGNOSTICS 869
%token T_SQLERROR 870
%token T_SQLIND 871
%token T_SQLLEN 872
%token T_SQLNAME 873
%token T_SQLNULLABLE 874
%token T_SQLPRECISION 875
%token T_SQLSCALE 876
%token T_SQLSTATE 877
%token T_SQLTYPE 878
%token T_SUBSTRING 879
%token T_SYSTEM 880
%token T_TABLE_NAME 881
%token T_TEMPORARY 882
%token T_TIMESTAMP 883
%token T_UNION 884
%token T_UNIQUE 885
%token T_UPDATE 886
%token T_USER 887
%token T_VALUES 888
%token T_VARCHAR 889
%token T_VIEW 890
%token T_WHENEVER 891
%token T_WHERE 892
%token T_WORK 893
%token T_YEAR 894
%token T_ZONE 895
%token T_Comma 896
%token T_Question 897
%token T_CONNECTION 898

%nonassoc LOW
%right T_Div_h T_E_OF_PROG
%expect 5113
%start top

%%

top
    : programs
    ;

programs
    : program { ACT(0) }
    | programs program { ACT(1) }
    ;

program
    : id_division %prec LOW { ACT(2) }
    | id_division program_body %prec LOW { ACT(3) }
    | id_division end_program { ACT(3) }
    | id_division program_body end_program { ACT(4) }
    ;

end_program
    : T_E_OF_PROG T_Period { ACT(5) }
    | T_E_OF_PROG T_Symbol { ACT(6) }
    | T_E_OF_PROG T_Symbol T_Period { ACT(7) }
    | T_E_OF_PROG T_String_constant T_Period { ACT(7) }
    ;

program_body
    : division { ACT(8) }
    | program_body division { ACT(1) }
    ;

division
    : environment_division { ACT(9) }
    | data_division { ACT(9) }
    | procedure_division { ACT(9) }
    | program { ACT(10) }
    ;

id_division
    : T_Div_h T_IDENTIFICATION T_DIVISION T_Period id_header { ACT(11) }
    | T_Div_h T_IDENTIFICATION T_DIVISION T_Period id_header id_paragraphs { ACT(12) }
    ;

id_header
    : T_Par_h T_PROGRAM_ID T_Period program_name T_Period { ACT(13) }
    | T_Par_h T_PROGRAM_ID T_Period program_name program_attributes T_Period { ACT(14) }
    | T_PROGRAM_ID T_Period program_name T_Period { ACT(15) }
    | T_PROGRAM_ID T_Period program_name program_attributes T_Period { ACT(16) }
    ;

program_name
    : T_Symbol { ACT(17) }
    | T_String_constant { ACT(17) }
    ;

program_attributes
    : program_attribute { ACT(18) }
    | program_attributes program_attribute { ACT(1) }
    ;

program_attribute
    : T_IS { ACT(17) }
    | T_COMMON { ACT(17) }
    | T_INITIAL { ACT(17) }
    | T_PROGRAM { ACT(17) }
    ;

id_paragraphs
    : id_paragraph { ACT(19) }
    | id_paragraphs id_paragraph { ACT(1) }
    ;

id_paragraph
    : T_Par_h comment_keyword T_Period { ACT(20) }
    | T_Par_h comment_keyword T_Period T_Comment_term { ACT(21) }
    ;

comment_keyword
    : T_AUTHOR { ACT(17) }
    | T_INSTALLATION { ACT(17) }
    | T_DATE_WRITTEN { ACT(17) }
    | T_DATE_COMPILED { ACT(17) }
    | T_SECURITY { ACT(17) }
    | T_REMARKS { ACT(17) }
    ;

environment_division
    : T_Div_h T_ENVIRONMENT T_DIVISION T_Period { ACT(22) }
    | T_Div_h T_ENVIRONMENT T_DIVISION T_Period env_items { ACT(23) }
    ;

env_items
    : words_item { ACT(24) }
    | select_entry { ACT(25) }
    | env_items words_item { ACT(26) }
    | env_items select_entry { ACT(1) }
    ;

select_entry
    : T_SELECT select_head T_Period { ACT(27) }
    | T_SELECT select_head select_items T_Period { ACT(28) }
    ;

select_head
    : T_Symbol { ACT(29) }
    | T_OPTIONAL T_Symbol { ACT(30) }
    ;

select_items
    : select_clause { ACT(25) }
    | select_word { ACT(24) }
    | select_items select_clause { ACT(1) }
    | select_items select_word { ACT(26) }
    ;

select_clause
    : T_ASSIGN assign_names { ACT(31) }
    | T_ASSIGN T_TO assign_names { ACT(32) }
    | T_ORGANIZATION organization { ACT(33) }
    | T_ORGANIZATION T_IS organization { ACT(34) }
    | T_ORGANIZATION T_LINE T_SEQUENTIAL { ACT(35) }
    | T_ORGANIZATION T_IS T_LINE T_SEQUENTIAL { ACT(36) }
    | T_FORMAT word_ref { ACT(37) }
    | T_FORMAT T_IS word_ref { ACT(38) }
    | T_SYMBOLIC T_DESTINATION destination { ACT(39) }
    | T_SYMBOLIC T_DESTINATION T_IS destination { ACT(40) }
    | organization { ACT(41) }
    | T_LINE T_SEQUENTIAL { ACT(42) }
    ;

organization
    : T_SEQUENTIAL { ACT(17) }
    | T_RELATIVE { ACT(17) }
    | T_INDEXED { ACT(17) }
    ;

assign_names
    : assign_name { ACT(25) }
    | assign_names assign_name { ACT(1) }
    ;

assign_name
    : T_Symbol { ACT(43) }
    | T_String_constant { ACT(44) }
    ;

destination
    : word_ref { ACT(9) }
    | T_String_constant { ACT(44) }
    ;

access_words
    : T_ACCESS { ACT(45) }
    | T_ACCESS T_MODE { ACT(46) }
    | T_ACCESS T_IS { ACT(46) }
    | T_ACCESS T_MODE T_IS { ACT(47) }
    ;

access_mode
    : T_SEQUENTIAL { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    ;

select_word
    : T_ACCEPT { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADD { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTER { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CALL { ACT(45) }
    | T_CANCEL { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CLOSE { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMPUTE { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTINUE { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DECLARATIVES { ACT(45) }
    | T_DELETE { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISABLE { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DISPLAY { ACT(45) }
    | T_DIVIDE { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_ENABLE { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENTER { ACT(45) }
    | T_ENTRY { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVALUATE { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXAMINE { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXIT { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GENERATE { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GO { ACT(45) }
    | T_GOBACK { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IF { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INITIALIZE { ACT(45) }
    | T_INITIATE { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSPECT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MERGE { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MOVE { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_MULTIPLY { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPEN { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PERFORM { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_PURGE { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_READ { ACT(45) }
    | T_READY { ACT(45) }
    | T_RECEIVE { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELEASE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_RESET { ACT(45) }
    | T_RETURN { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_REWRITE { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SEARCH { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SEND { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SET { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_START { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STOP { ACT(45) }
    | T_STORE { ACT(45) }
    | T_STRING { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUBTRACT { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SUPPRESS { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TERMINATE { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRANSFORM { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNSTRING { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WHEN { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_EXEC { ACT(45) }
    | T_END_EXEC { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    | T_RELATIVE T_KEY { ACT(46) }
    | access_words access_mode { ACT(48) }
    | T_ORGANIZATION T_IS { ACT(46) }
    | T_SYMBOLIC T_DESTINATION { ACT(46) }
    | T_SYMBOLIC T_DESTINATION T_IS { ACT(47) }
    | T_FORMAT T_IS { ACT(46) }
    ;

words_item
    : T_Sec_h words T_Period { ACT(49) }
    | T_Par_h words T_Period { ACT(49) }
    | T_Par_h T_Period { ACT(46) }
    | T_Period { ACT(45) }
    | error T_Period { ACT(46) }
    ;

env_items
    : special_names { ACT(25) }
    | env_items special_names { ACT(1) }
    ;

special_names
    : special_words T_Period { ACT(50) }
    ;

special_words
    : special_item { ACT(9) }
    | word { ACT(24) }
    | special_words special_item { ACT(51) }
    | special_words word { ACT(26) }
    ;

special_item
    : special_clause { ACT(25) }
    ;

special_clause
    : T_SYMBOLIC T_CONSTANT constant_pairs { ACT(52) }
    | T_CURRENCY T_String_constant { ACT(53) }
    | T_CURRENCY T_IS T_String_constant { ACT(54) }
    | T_CURRENCY T_SIGN T_String_constant { ACT(54) }
    | T_CURRENCY T_SIGN T_IS T_String_constant { ACT(55) }
    | T_DECIMAL_POINT T_COMMA { ACT(56) }
    | T_DECIMAL_POINT T_IS T_COMMA { ACT(57) }
    | T_CLASS class_name class_values { ACT(58) }
    | T_SYMBOLIC symbolic_bodies { ACT(59) }
    | T_SYMBOLIC symbolic_bodies T_IN T_Symbol { ACT(60) }
    | T_ALPHABET T_Symbol alphabet { ACT(61) }
    | T_ALPHABET T_Symbol T_IS alphabet { ACT(62) }
    | named_clause { ACT(9) }
    | T_Symbol T_IS alphabet_list { ACT(63) }
    | T_CURSOR T_Symbol { ACT(64) }
    | T_CURSOR T_IS T_Symbol { ACT(65) }
    | T_CRT T_STATUS T_Symbol { ACT(66) }
    | T_CRT T_STATUS T_IS T_Symbol { ACT(67) }
    | T_POSITIONING T_UNIT T_Symbol cpi_value { ACT(68) }
    | T_POSITIONING T_UNIT T_Symbol T_IS cpi_value { ACT(69) }
    | T_PRINTING T_MODE printing_head { ACT(70) }
    | T_PRINTING T_MODE printing_head printing_list { ACT(71) }
    ;

printing_head
    : T_Symbol { ACT(72) }
    | T_Symbol T_IS { ACT(73) }
    | printing_head T_FOR T_ALL { ACT(74) }
    | printing_head T_FOR T_SOCS { ACT(74) }
    ;

printing_list
    : printing_body { ACT(25) }
    | printing_list printing_body { ACT(1) }
    ;

printing_body
    : T_SIZE point_value { ACT(75) }
    | T_IN T_SIZE point_value { ACT(76) }
    | T_PITCH cpi_value { ACT(75) }
    | T_AT T_PITCH cpi_value { ACT(76) }
    | T_FONT T_Symbol { ACT(77) }
    | T_WITH T_FONT T_Symbol { ACT(78) }
    | T_ANGLE degrees_value { ACT(75) }
    | T_AT T_ANGLE degrees_value { ACT(76) }
    | T_FORM T_Symbol { ACT(77) }
    | T_BY T_FORM T_Symbol { ACT(78) }
    ;

point_value
    : T_Numeric_Constants { ACT(17) }
    | T_Numeric_Constants T_POINT { ACT(79) }
    ;

cpi_value
    : T_Numeric_Constants { ACT(17) }
    | T_Numeric_Constants T_CPI { ACT(79) }
    ;

degrees_value
    : T_Numeric_Constants { ACT(17) }
    | T_Numeric_Constants T_DEGREES { ACT(79) }
    ;

alphabet
    : alphabet_kw { ACT(9) }
    | T_Symbol { ACT(17) }
    | alphabet_list { ACT(9) }
    ;

alphabet_kw
    : T_STANDARD_1 { ACT(17) }
    | T_STANDARD_2 { ACT(17) }
    | T_NATIVE { ACT(17) }
    ;

alphabet_list
    : alphabet_values { ACT(9) }
    ;

alphabet_values
    : alphabet_value { ACT(25) }
    | alphabet_values alphabet_value { ACT(1) }
    ;

alphabet_value
    : special_literal { ACT(80) }
    | special_literal T_THROUGH special_literal { ACT(81) }
    | special_literal also_values { ACT(82) }
    ;

named_clause
    : T_Symbol T_IS T_Symbol { ACT(83) }
    | T_Symbol T_IS mnemonic_keyword { ACT(84) }
    | T_Symbol status_phrases { ACT(85) }
    | T_Symbol T_IS T_Symbol status_phrases { ACT(86) }
    | T_Symbol T_IS alphabet_kw { ACT(63) }
    ;

status_phrases
    : status_phrase { ACT(87) }
    | status_phrase status_phrase { ACT(88) }
    ;

status_phrase
    : T_ON T_Symbol { ACT(89) }
    | T_ON T_STATUS T_Symbol { ACT(90) }
    | T_ON T_IS T_Symbol { ACT(90) }
    | T_ON T_STATUS T_IS T_Symbol { ACT(91) }
    | T_OFF T_Symbol { ACT(92) }
    | T_OFF T_STATUS T_Symbol { ACT(93) }
    | T_OFF T_IS T_Symbol { ACT(93) }
    | T_OFF T_STATUS T_IS T_Symbol { ACT(94) }
    ;

mnemonic_keyword
    : other_word { ACT(9) }
    | T_IS { ACT(17) }
    | T_ON { ACT(17) }
    | T_OFF { ACT(17) }
    ;

other_word
    : T_ACCEPT { ACT(17) }
    | T_ACCESS { ACT(17) }
    | T_ACTUAL { ACT(17) }
    | T_ADD { ACT(17) }
    | T_ADVANCING { ACT(17) }
    | T_AFTER { ACT(17) }
    | T_ALL { ACT(17) }
    | T_ALPHABET { ACT(17) }
    | T_ALPHABETIC { ACT(17) }
    | T_ALPHABETIC_LOWER { ACT(17) }
    | T_ALPHABETIC_UPPER { ACT(17) }
    | T_ALPHANUMERIC { ACT(17) }
    | T_ALPHANUMERIC_EDIT { ACT(17) }
    | T_ALSO { ACT(17) }
    | T_ALTER { ACT(17) }
    | T_ALTERNATE { ACT(17) }
    | T_AND { ACT(17) }
    | T_ANY { ACT(17) }
    | T_APPLY { ACT(17) }
    | T_AREA { ACT(17) }
    | T_ASCENDING { ACT(17) }
    | T_ASSIGN { ACT(17) }
    | T_AT { ACT(17) }
    | T_AUTHOR { ACT(17) }
    | T_BEFORE { ACT(17) }
    | T_BEGINNING { ACT(17) }
    | T_BINARY { ACT(17) }
    | T_BIT { ACT(17) }
    | T_BLANK { ACT(17) }
    | T_BLOCK { ACT(17) }
    | T_BOOLEAN { ACT(17) }
    | T_BOTTOM { ACT(17) }
    | T_BY { ACT(17) }
    | T_CALL { ACT(17) }
    | T_CANCEL { ACT(17) }
    | T_CD { ACT(17) }
    | T_CF { ACT(17) }
    | T_CH { ACT(17) }
    | T_CHARACTER { ACT(17) }
    | T_CHARACTERS { ACT(17) }
    | T_CLASS { ACT(17) }
    | T_CLOSE { ACT(17) }
    | T_CODE { ACT(17) }
    | T_CODE_SET { ACT(17) }
    | T_COLLATING { ACT(17) }
    | T_COLUMN { ACT(17) }
    | T_COMMA { ACT(17) }
    | T_COMMON { ACT(17) }
    | T_COMMUNICATION { ACT(17) }
    | T_COMP { ACT(17) }
    | T_COMPUTE { ACT(17) }
    | T_COMP_1 { ACT(17) }
    | T_COMP_2 { ACT(17) }
    | T_COMP_3 { ACT(17) }
    | T_COMP_4 { ACT(17) }
    | T_COMP_5 { ACT(17) }
    | T_CONFIGURATION { ACT(17) }
    | T_CONNECT { ACT(17) }
    | T_CONSTANT { ACT(17) }
    | T_CONTAINS { ACT(17) }
    | T_CONTENT { ACT(17) }
    | T_CONTINUE { ACT(17) }
    | T_CONTROL { ACT(17) }
    | T_CONVERTING { ACT(17) }
    | T_CORE_INDEX { ACT(17) }
    | T_CORRESPONDING { ACT(17) }
    | T_COUNT { ACT(17) }
    | T_CRP { ACT(17) }
    | T_CURRENCY { ACT(17) }
    | T_CURRENT { ACT(17) }
    | T_DATA { ACT(17) }
    | T_DATE { ACT(17) }
    | T_DATE_COMPILED { ACT(17) }
    | T_DATE_WRITTEN { ACT(17) }
    | T_DAY { ACT(17) }
    | T_DAY_OF_WEEK { ACT(17) }
    | T_DBCS { ACT(17) }
    | T_DB_EXCEPTION { ACT(17) }
    | T_DE { ACT(17) }
    | T_DEAD_LOCK { ACT(17) }
    | T_DEBUGGING { ACT(17) }
    | T_DECIMAL_POINT { ACT(17) }
    | T_DECLARATIVES { ACT(17) }
    | T_DELETE { ACT(17) }
    | T_DELIMITED { ACT(17) }
    | T_DELIMITER { ACT(17) }
    | T_DEPENDING { ACT(17) }
    | T_DESCENDING { ACT(17) }
    | T_DESTINATION { ACT(17) }
    | T_DESTINATION_1 { ACT(17) }
    | T_DESTINATION_2 { ACT(17) }
    | T_DESTINATION_3 { ACT(17) }
    | T_DETAIL { ACT(17) }
    | T_DISABLE { ACT(17) }
    | T_DISCONNECT { ACT(17) }
    | T_DISP { ACT(17) }
    | T_DISPLAY { ACT(17) }
    | T_DIVIDE { ACT(17) }
    | T_DIVISION { ACT(17) }
    | T_DOWN { ACT(17) }
    | T_DUPLICATE { ACT(17) }
    | T_DUPLICATES { ACT(17) }
    | T_DYNAMIC { ACT(17) }
    | T_EGCS { ACT(17) }
    | T_EGI { ACT(17) }
    | T_ELSE { ACT(17) }
    | T_EMI { ACT(17) }
    | T_ENABLE { ACT(17) }
    | T_END { ACT(17) }
    | T_ENDING { ACT(17) }
    | T_END_ADD { ACT(17) }
    | T_END_CALL { ACT(17) }
    | T_END_COMPUTE { ACT(17) }
    | T_END_DELETE { ACT(17) }
    | T_END_DIVIDE { ACT(17) }
    | T_END_EVALUATE { ACT(17) }
    | T_END_IF { ACT(17) }
    | T_END_MULTIPLY { ACT(17) }
    | T_END_PERFORM { ACT(17) }
    | T_END_PROGRAM { ACT(17) }
    | T_END_READ { ACT(17) }
    | T_END_RECEIVE { ACT(17) }
    | T_END_RETURN { ACT(17) }
    | T_END_REWRITE { ACT(17) }
    | T_END_SEARCH { ACT(17) }
    | T_END_START { ACT(17) }
    | T_END_STRING { ACT(17) }
    | T_END_SUBTRACT { ACT(17) }
    | T_END_UNSTRING { ACT(17) }
    | T_END_WRITE { ACT(17) }
    | T_ENTER { ACT(17) }
    | T_ENTRY { ACT(17) }
    | T_ENVIRONMENT { ACT(17) }
    | T_EOP { ACT(17) }
    | T_ERASE { ACT(17) }
    | T_ERROR { ACT(17) }
    | T_ESI { ACT(17) }
    | T_EVALUATE { ACT(17) }
    | T_EVERY { ACT(17) }
    | T_EXAMINE { ACT(17) }
    | T_EXCEPTION { ACT(17) }
    | T_EXIT { ACT(17) }
    | T_EXOR { ACT(17) }
    | T_EXTEND { ACT(17) }
    | T_EXTERNAL { ACT(17) }
    | T_FALSE { ACT(17) }
    | T_FD { ACT(17) }
    | T_FILE_CONTROL { ACT(17) }
    | T_FILLER { ACT(17) }
    | T_FINAL { ACT(17) }
    | T_FIND { ACT(17) }
    | T_FINISH { ACT(17) }
    | T_FIRST { ACT(17) }
    | T_FOOTING { ACT(17) }
    | T_FOR { ACT(17) }
    | T_FORMAT { ACT(17) }
    | T_FORMATTED { ACT(17) }
    | T_FROM { ACT(17) }
    | T_FUNCTION { ACT(17) }
    | T_GENERATE { ACT(17) }
    | T_GET { ACT(17) }
    | T_GIVING { ACT(17) }
    | T_GLOBAL { ACT(17) }
    | T_GO { ACT(17) }
    | T_GOBACK { ACT(17) }
    | T_GROBAL { ACT(17) }
    | T_GROUP { ACT(17) }
    | T_HEADING { ACT(17) }
    | T_IDENTIFICATION { ACT(17) }
    | T_IF { ACT(17) }
    | T_IN { ACT(17) }
    | T_INDEX { ACT(17) }
    | T_INDEXED { ACT(17) }
    | T_INDICATE { ACT(17) }
    | T_INITIAL { ACT(17) }
    | T_INITIALIZE { ACT(17) }
    | T_INITIATE { ACT(17) }
    | T_INPUT { ACT(17) }
    | T_INPUT_OUTPUT { ACT(17) }
    | T_INSPECT { ACT(17) }
    | T_INSTALLATION { ACT(17) }
    | T_INTO { ACT(17) }
    | T_INVALID { ACT(17) }
    | T_I_O { ACT(17) }
    | T_I_O_CONTROL { ACT(17) }
    | T_JUSTIFIED { ACT(17) }
    | T_KANJI { ACT(17) }
    | T_KEY { ACT(17) }
    | T_LABEL { ACT(17) }
    | T_LAST { ACT(17) }
    | T_LEADING { ACT(17) }
    | T_LEAVE { ACT(17) }
    | T_LEFT { ACT(17) }
    | T_LENGTH { ACT(17) }
    | T_LIMIT { ACT(17) }
    | T_LINAGE { ACT(17) }
    | T_LINE { ACT(17) }
    | T_LINKAGE { ACT(17) }
    | T_LOCK { ACT(17) }
    | T_MEMORY { ACT(17) }
    | T_MERGE { ACT(17) }
    | T_MESSAGE { ACT(17) }
    | T_MODE { ACT(17) }
    | T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    | T_MODIFY { ACT(17) }
    | T_MODULES { ACT(17) }
    | T_MOVE { ACT(17) }
    | T_MULTICON { ACT(17) }
    | T_MULTIPLE { ACT(17) }
    | T_MULTIPLY { ACT(17) }
    | T_NATIONAL { ACT(17) }
    | T_NATIONAL_EDITED { ACT(17) }
    | T_NEGATIVE { ACT(17) }
    | T_NEXT { ACT(17) }
    | T_NO { ACT(17) }
    | T_NOMINAL { ACT(17) }
    | T_NOT { ACT(17) }
    | T_NOTE { ACT(17) }
    | T_NUMBER { ACT(17) }
    | T_NUMERIC { ACT(17) }
    | T_NUMERIC_EDITED { ACT(17) }
    | T_OBJECT_COMPUTER { ACT(17) }
    | T_OCCURS { ACT(17) }
    | T_OF { ACT(17) }
    | T_OMITTED { ACT(17) }
    | T_OPEN { ACT(17) }
    | T_OPTIONAL { ACT(17) }
    | T_OR { ACT(17) }
    | T_ORDER { ACT(17) }
    | T_ORGANIZATION { ACT(17) }
    | T_OUTPUT { ACT(17) }
    | T_OVERFLOW { ACT(17) }
    | T_OWNER { ACT(17) }
    | T_PACKED_DECIMAL { ACT(17) }
    | T_PAGE { ACT(17) }
    | T_PASSWORD { ACT(17) }
    | T_PERFORM { ACT(17) }
    | T_PF { ACT(17) }
    | T_PH { ACT(17) }
    | T_PICTURE { ACT(17) }
    | T_PLUS { ACT(17) }
    | T_POINTER { ACT(17) }
    | T_POSITION { ACT(17) }
    | T_POSITIONING { ACT(17) }
    | T_POSITIVE { ACT(17) }
    | T_PRINTING { ACT(17) }
    | T_PRIOR { ACT(17) }
    | T_PROCEDURE { ACT(17) }
    | T_PROCEDURES { ACT(17) }
    | T_PROCEED { ACT(17) }
    | T_PROCESSING { ACT(17) }
    | T_PROGRAM { ACT(17) }
    | T_PROGRAM_ID { ACT(17) }
    | T_PURGE { ACT(17) }
    | T_QUEUE { ACT(17) }
    | T_RANDOM { ACT(17) }
    | T_RANGE { ACT(17) }
    | T_RD { ACT(17) }
    | T_READ { ACT(17) }
    | T_READY { ACT(17) }
    | T_RECEIVE { ACT(17) }
    | T_RECORD { ACT(17) }
    | T_RECORDING { ACT(17) }
    | T_RECORD_OVERFLOW { ACT(17) }
    | T_REDEFINES { ACT(17) }
    | T_REEL { ACT(17) }
    | T_REFERENCE { ACT(17) }
    | T_REFERENCES { ACT(17) }
    | T_RELATIVE { ACT(17) }
    | T_RELEASE { ACT(17) }
    | T_REMAINDER { ACT(17) }
    | T_REMOVAL { ACT(17) }
    | T_RENAMES { ACT(17) }
    | T_REORG_CRITERIA { ACT(17) }
    | T_REPLACING { ACT(17) }
    | T_REPORT { ACT(17) }
    | T_REPORTING { ACT(17) }
    | T_REREAD { ACT(17) }
    | T_RERUN { ACT(17) }
    | T_RESERVE { ACT(17) }
    | T_RESET { ACT(17) }
    | T_RETURN { ACT(17) }
    | T_REVERSED { ACT(17) }
    | T_REWIND { ACT(17) }
    | T_REWRITE { ACT(17) }
    | T_RF { ACT(17) }
    | T_RH { ACT(17) }
    | T_RIGHT { ACT(17) }
    | T_ROUNDED { ACT(17) }
    | T_RUN { ACT(17) }
    | T_SAME { ACT(17) }
    | T_SAVED_AREA { ACT(17) }
    | T_SD { ACT(17) }
    | T_SEARCH { ACT(17) }
    | T_SECTION { ACT(17) }
    | T_SECURITY { ACT(17) }
    | T_SEGMENT { ACT(17) }
    | T_SEGMENT_LIMIT { ACT(17) }
    | T_SELECT { ACT(17) }
    | T_SELECTED { ACT(17) }
    | T_SELECTIVE { ACT(17) }
    | T_SEND { ACT(17) }
    | T_SENTENCE { ACT(17) }
    | T_SEPARATE { ACT(17) }
    | T_SEQUENCE { ACT(17) }
    | T_SEQUENTIAL { ACT(17) }
    | T_SESSION { ACT(17) }
    | T_SET { ACT(17) }
    | T_SIGN { ACT(17) }
    | T_SIZE { ACT(17) }
    | T_SORT { ACT(17) }
    | T_SORT_MERGE { ACT(17) }
    | T_SOURCE { ACT(17) }
    | T_SOURCE_COMPUTER { ACT(17) }
    | T_SPECIAL_NAMES { ACT(17) }
    | T_STANDARD { ACT(17) }
    | T_START { ACT(17) }
    | T_STATUS { ACT(17) }
    | T_STOP { ACT(17) }
    | T_STORE { ACT(17) }
    | T_STRING { ACT(17) }
    | T_SUB_QUEUE_1 { ACT(17) }
    | T_SUB_QUEUE_2 { ACT(17) }
    | T_SUB_QUEUE_3 { ACT(17) }
    | T_SUBRANGE { ACT(17) }
    | T_SUBSCHEMA_NAME { ACT(17) }
    | T_SUBTRACT { ACT(17) }
    | T_SUM { ACT(17) }
    | T_SUPPRESS { ACT(17) }
    | T_SYMBOLIC { ACT(17) }
    | T_SYNCHRONIZED { ACT(17) }
    | T_TABLE { ACT(17) }
    | T_TALLYING { ACT(17) }
    | T_TAPE { ACT(17) }
    | T_TERMINAL { ACT(17) }
    | T_TERMINATE { ACT(17) }
    | T_TEST { ACT(17) }
    | T_TEXT { ACT(17) }
    | T_THEN { ACT(17) }
    | T_THROUGH { ACT(17) }
    | T_TIME { ACT(17) }
    | T_TIMES { ACT(17) }
    | T_TO { ACT(17) }
    | T_TOP { ACT(17) }
    | T_TOTALED { ACT(17) }
    | T_TOTALING { ACT(17) }
    | T_TRAILING { ACT(17) }
    | T_TRANSACTION { ACT(17) }
    | T_TRANSFORM { ACT(17) }
    | T_TRUE { ACT(17) }
    | T_TYPE { ACT(17) }
    | T_UNIT { ACT(17) }
    | T_UNLOCK { ACT(17) }
    | T_UNSTRING { ACT(17) }
    | T_UNTIL { ACT(17) }
    | T_UP { ACT(17) }
    | T_UPON { ACT(17) }
    | T_USAGE { ACT(17) }
    | T_USE { ACT(17) }
    | T_USING { ACT(17) }
    | T_VALUE { ACT(17) }
    | T_VARYING { ACT(17) }
    | T_WHEN { ACT(17) }
    | T_WITH { ACT(17) }
    | T_WITHIN { ACT(17) }
    | T_WORDS { ACT(17) }
    | T_WORKING_STORAGE { ACT(17) }
    | T_WRITE { ACT(17) }
    | T_WRITE_ONLY { ACT(17) }
    | T_THAN { ACT(17) }
    | T_ANGLE { ACT(17) }
    | T_AUTOMATIC { ACT(17) }
    | T_BASED { ACT(17) }
    | T_BASED_STORAGE { ACT(17) }
    | T_CPI { ACT(17) }
    | T_DEGREES { ACT(17) }
    | T_EXCLUSIVE { ACT(17) }
    | T_FONT { ACT(17) }
    | T_FORM { ACT(17) }
    | T_MANUAL { ACT(17) }
    | T_MOCS { ACT(17) }
    | T_PADDING { ACT(17) }
    | T_PITCH { ACT(17) }
    | T_POINT { ACT(17) }
    | T_SCREEN { ACT(17) }
    | T_SOCS { ACT(17) }
    | T_TRACK_LIMIT { ACT(17) }
    | T_TRACK { ACT(17) }
    | T_OTHER { ACT(17) }
    | T_RECORDS { ACT(17) }
    | T_REMARKS { ACT(17) }
    | T_Figurative_NULL { ACT(17) }
    | T_AUTO { ACT(17) }
    | T_BACKGROUND_COLOR { ACT(17) }
    | T_BELL { ACT(17) }
    | T_BLINK { ACT(17) }
    | T_CRT { ACT(17) }
    | T_CURSOR { ACT(17) }
    | T_END_ACCEPT { ACT(17) }
    | T_END_DISPLAY { ACT(17) }
    | T_EOL { ACT(17) }
    | T_EOS { ACT(17) }
    | T_FOREGROUND_COLOR { ACT(17) }
    | T_FULL { ACT(17) }
    | T_HIGHLIGHT { ACT(17) }
    | T_LOWLIGHT { ACT(17) }
    | T_REQUIRED { ACT(17) }
    | T_REVERSE_VIDEO { ACT(17) }
    | T_SECURE { ACT(17) }
    | T_UNDERLINE { ACT(17) }
    | T_DCSQL { ACT(17) }
    | T_INCLUDE { ACT(17) }
    | T_SQL { ACT(17) }
    | T_EXEC { ACT(17) }
    | T_END_EXEC { ACT(17) }
    | T_Start_for { ACT(17) }
    | T_FILE_token { ACT(17) }
    | T_Sql_stmt_string { ACT(17) }
    | T_NOT_GT { ACT(17) }
    | T_NOT_LT { ACT(17) }
    | T_NOT_EQ { ACT(17) }
    | T_EQ { ACT(17) }
    | T_GT { ACT(17) }
    | T_G_EQ { ACT(17) }
    | T_LT { ACT(17) }
    | T_L_EQ { ACT(17) }
    | T_NOT_POSITIVE { ACT(17) }
    | T_NOT_NEGATIVE { ACT(17) }
    | T_NOT_ZERO { ACT(17) }
    | T_NOT_NUMERIC { ACT(17) }
    | T_NOT_ALPHABETIC { ACT(17) }
    | T_NOT_ALPHABETIC_LO { ACT(17) }
    | T_NOT_ALPHABETIC_UP { ACT(17) }
    | T_NOT_BOOLEAN { ACT(17) }
    | T_NOT_KANJI { ACT(17) }
    | T_NOT_DBCS { ACT(17) }
    | T_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_OVERFLOW { ACT(17) }
    | T_NOT_EXCEPTION { ACT(17) }
    | T_NOT_INVALID { ACT(17) }
    | T_NOT_END { ACT(17) }
    | T_NOT_EOP { ACT(17) }
    | T_Add { ACT(17) }
    | T_Sub { ACT(17) }
    | T_Mul { ACT(17) }
    | T_Div { ACT(17) }
    | T_Exp { ACT(17) }
    | T_Lp { ACT(17) }
    | T_ArrLp { ACT(17) }
    | T_RefLp { ACT(17) }
    | T_Rp { ACT(17) }
    | T_Pict_string { ACT(17) }
    | T_Comment_term { ACT(17) }
    | T_Collon { ACT(17) }
    | T_Begin_e { ACT(17) }
    | T_End_e { ACT(17) }
    | T_Character_type { ACT(17) }
    | T_Arw { ACT(17) }
    | T_BeginId { ACT(17) }
    | T_EndId { ACT(17) }
    | T_BeginCond { ACT(17) }
    | T_EndCond { ACT(17) }
    | T_BeginNumeric { ACT(17) }
    | T_EndNumeric { ACT(17) }
    | T_BeginTop { ACT(17) }
    | T_EndTop { ACT(17) }
    | T_FileTop { ACT(17) }
    | T_Identifier_header { ACT(17) }
    | T_Condition { ACT(17) }
    | T_InnerFunc_header { ACT(17) }
    | T_ABSOLUTE { ACT(17) }
    | T_ADA { ACT(17) }
    | T_ALLOCATE { ACT(17) }
    | T_AS { ACT(17) }
    | T_ASC { ACT(17) }
    | T_ASSERTION { ACT(17) }
    | T_AUTHORIZATION { ACT(17) }
    | T_AVG { ACT(17) }
    | T_BEGIN { ACT(17) }
    | T_BETWEEN { ACT(17) }
    | T_C { ACT(17) }
    | T_CASCADE { ACT(17) }
    | T_CASE { ACT(17) }
    | T_CAST { ACT(17) }
    | T_S_CHAR { ACT(17) }
    | T_CHECK { ACT(17) }
    | T_COALESCE { ACT(17) }
    | T_COBOL { ACT(17) }
    | T_COLUMN_NAME { ACT(17) }
    | T_COLUMN_NUMBER { ACT(17) }
    | T_COMMAND_FUNCTION { ACT(17) }
    | T_COMMIT { ACT(17) }
    | T_COMPLETION { ACT(17) }
    | T_CONSISTENCY { ACT(17) }
    | T_CONSTRAINT { ACT(17) }
    | T_CONSTRAINT_NAME { ACT(17) }
    | T_CONSTRAINT_SCHEMA { ACT(17) }
    | T_CONSTRAINTS { ACT(17) }
    | T_CREATE { ACT(17) }
    | T_CURRENT_UTC { ACT(17) }
    | T_CURSOR_NAME { ACT(17) }
    | T_DATETIME { ACT(17) }
    | T_DEALLOCATE { ACT(17) }
    | T_DEC { ACT(17) }
    | T_DECIMAL { ACT(17) }
    | T_DECLARE { ACT(17) }
    | T_DEFAULT { ACT(17) }
    | T_DESC { ACT(17) }
    | T_DESCRIBE { ACT(17) }
    | T_DESCRIPTOR { ACT(17) }
    | T_DISPLACEMENT { ACT(17) }
    | T_DISTINCT { ACT(17) }
    | T_DOMAIN { ACT(17) }
    | T_DOUBLE { ACT(17) }
    | T_DROP { ACT(17) }
    | T_DYNAMIC_FUNCTION { ACT(17) }
    | T_S_END_EXEC { ACT(17) }
    | T_ESCAPE { ACT(17) }
    | T_EXCEPT { ACT(17) }
    | T_S_EXEC { ACT(17) }
    | T_EXECUTE { ACT(17) }
    | T_EXISTS { ACT(17) }
    | T_EXTRACT { ACT(17) }
    | T_FETCH { ACT(17) }
    | T_FLOAT { ACT(17) }
    | T_FOREIGN { ACT(17) }
    | T_FORTRAN { ACT(17) }
    | T_FOUND { ACT(17) }
    | T_FRACTION { ACT(17) }
    | T_GOTO { ACT(17) }
    | T_GRANT { ACT(17) }
    | T_HAVING { ACT(17) }
    | T_HOUR { ACT(17) }
    | T_IMMEDIATE { ACT(17) }
    | T_INDICATOR { ACT(17) }
    | T_INNER { ACT(17) }
    | T_INSERT { ACT(17) }
    | T_S_INT { ACT(17) }
    | T_INTEGER { ACT(17) }
    | T_INTERSECT { ACT(17) }
    | T_INTERVAL { ACT(17) }
    | T_JOIN { ACT(17) }
    | T_LANGUAGE { ACT(17) }
    | T_LEVEL { ACT(17) }
    | T_LIKE { ACT(17) }
    | T_LOCAL { ACT(17) }
    | T_MATCH { ACT(17) }
    | T_MAX { ACT(17) }
    | T_MIN { ACT(17) }
    | T_MINUTE { ACT(17) }
    | T_MODULE { ACT(17) }
    | T_MONTH { ACT(17) }
    | T_N { ACT(17) }
    | T_NATURAL { ACT(17) }
    | T_NCHAR { ACT(17) }
    | T_S_NONE { ACT(17) }
    | T_S_NULL { ACT(17) }
    | T_NULLIF { ACT(17) }
    | T_OCCURRENCE_NUMBER { ACT(17) }
    | T_OCCURRENCE_ORDER { ACT(17) }
    | T_ONLY { ACT(17) }
    | T_OPTION { ACT(17) }
    | T_OUTER { ACT(17) }
    | T_OVERLAPS { ACT(17) }
    | T_PARTIAL { ACT(17) }
    | T_PASCAL { ACT(17) }
    | T_PLI { ACT(17) }
    | T_PRECISION { ACT(17) }
    | T_PREPARE { ACT(17) }
    | T_PRESERVE { ACT(17) }
    | T_PRIMARY { ACT(17) }
    | T_PRIVILEGES { ACT(17) }
    | T_PUBLIC { ACT(17) }
    | T_REAL { ACT(17) }
    | T_RETURNED_SQLSTATE { ACT(17) }
    | T_REVOKE { ACT(17) }
    | T_ROLLBACK { ACT(17) }
    | T_ROWS { ACT(17) }
    | T_SCHEMA { ACT(17) }
    | T_SCHEMA_NAME { ACT(17) }
    | T_SCROLL { ACT(17) }
    | T_SECOND { ACT(17) }
    | T_SENSITIVE { ACT(17) }
    | T_SMALLINT { ACT(17) }
    | T_SOME { ACT(17) }
    | T_S_SQL { ACT(17) }
    | T_SQLCODE { ACT(17) }
    | T_SQLD { ACT(17) }
    | T_SQLDATA { ACT(17) }
    | T_SQLDESCRIPTOR { ACT(17) }
    | T_SQLDIAGNOSTICS { ACT(17) }
    | T_SQLERROR { ACT(17) }
    | T_SQLIND { ACT(17) }
    | T_SQLLEN { ACT(17) }
    | T_SQLNAME { ACT(17) }
    | T_SQLNULLABLE { ACT(17) }
    | T_SQLPRECISION { ACT(17) }
    | T_SQLSCALE { ACT(17) }
    | T_SQLSTATE { ACT(17) }
    | T_SQLTYPE { ACT(17) }
    | T_SUBSTRING { ACT(17) }
    | T_SYSTEM { ACT(17) }
    | T_TABLE_NAME { ACT(17) }
    | T_TEMPORARY { ACT(17) }
    | T_TIMESTAMP { ACT(17) }
    | T_UNION { ACT(17) }
    | T_UNIQUE { ACT(17) }
    | T_UPDATE { ACT(17) }
    | T_USER { ACT(17) }
    | T_VALUES { ACT(17) }
    | T_VARCHAR { ACT(17) }
    | T_VIEW { ACT(17) }
    | T_WHENEVER { ACT(17) }
    | T_WHERE { ACT(17) }
    | T_WORK { ACT(17) }
    | T_YEAR { ACT(17) }
    | T_ZONE { ACT(17) }
    | T_Comma { ACT(17) }
    | T_Question { ACT(17) }
    | T_CONNECTION { ACT(17) }
    ;

text_literal
    : T_String_constant { ACT(17) }
    | T_ZERO { ACT(17) }
    | T_SPACE { ACT(17) }
    | T_HIGH_VALUE { ACT(17) }
    | T_LOW_VALUE { ACT(17) }
    | T_QUOTE { ACT(17) }
    ;

special_item
    : T_SYMBOLIC symbolic_bodies named_clause { ACT(95) }
    | T_SYMBOLIC T_CONSTANT constant_pairs named_clause { ACT(96) }
    | T_SYMBOLIC symbolic_bodies T_Symbol other_word { ACT(97) }
    | T_SYMBOLIC symbolic_bodies T_Symbol T_IS text_literal { ACT(98) }
    | T_SYMBOLIC symbolic_bodies T_Symbol symbolic_names other_word { ACT(99) }
    | T_SYMBOLIC symbolic_bodies T_Symbol symbolic_names T_IS other_word { ACT(100) }
    | T_SYMBOLIC symbolic_bodies T_Symbol symbolic_names T_IS text_literal { ACT(100) }
    | T_SYMBOLIC T_CONSTANT constant_pairs T_Symbol other_word { ACT(101) }
    | T_SYMBOLIC T_CONSTANT constant_pairs T_Symbol T_Symbol { ACT(102) }
    ;

also_values
    : T_ALSO special_literal { ACT(103) }
    | also_values T_ALSO special_literal { ACT(104) }
    ;

symbolic_bodies
    : symbolic_body { ACT(25) }
    | T_CHARACTERS symbolic_body { ACT(105) }
    | symbolic_bodies symbolic_body { ACT(1) }
    ;

symbolic_body
    : symbolic_lhs symbolic_values { ACT(106) }
    ;

symbolic_lhs
    : T_Symbol { ACT(72) }
    | T_Symbol T_IS { ACT(73) }
    | T_Symbol symbolic_names { ACT(107) }
    | T_Symbol symbolic_names T_IS { ACT(108) }
    ;

symbolic_names
    : T_Symbol { ACT(72) }
    | symbolic_names T_Symbol { ACT(109) }
    ;

symbolic_values
    : T_Numeric_Constants { ACT(72) }
    | symbolic_values T_Numeric_Constants { ACT(109) }
    ;

class_name
    : T_Identifier_header { ACT(17) }
    | T_Identifier_header T_IS { ACT(79) }
    ;

class_values
    : class_value { ACT(25) }
    | class_values class_value { ACT(1) }
    ;

class_value
    : special_literal { ACT(110) }
    | special_literal T_THROUGH special_literal { ACT(111) }
    ;

special_literal
    : T_Numeric_Constants { ACT(44) }
    | T_String_constant { ACT(44) }
    | T_ZERO { ACT(112) }
    | T_SPACE { ACT(112) }
    | T_HIGH_VALUE { ACT(112) }
    | T_LOW_VALUE { ACT(112) }
    | T_QUOTE { ACT(112) }
    ;

constant_pairs
    : T_Symbol constant_is constant_value { ACT(113) }
    | constant_pairs T_Symbol constant_is constant_value { ACT(114) }
    ;

constant_is
    :  { ACT(115) }
    | T_IS { ACT(45) }
    ;

constant_value
    : T_Numeric_Constants { ACT(17) }
    | T_String_constant { ACT(17) }
    ;

words
    : word { ACT(116) }
    | words word { ACT(26) }
    ;

word
    : T_ACCEPT { ACT(45) }
    | T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADD { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTER { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CALL { ACT(45) }
    | T_CANCEL { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CLOSE { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMPUTE { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTINUE { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DECLARATIVES { ACT(45) }
    | T_DELETE { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISABLE { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DISPLAY { ACT(45) }
    | T_DIVIDE { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_ENABLE { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENTER { ACT(45) }
    | T_ENTRY { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVALUATE { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXAMINE { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXIT { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GENERATE { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GO { ACT(45) }
    | T_GOBACK { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IF { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INITIALIZE { ACT(45) }
    | T_INITIATE { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSPECT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MERGE { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MOVE { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_MULTIPLY { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPEN { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PERFORM { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_PURGE { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_READ { ACT(45) }
    | T_READY { ACT(45) }
    | T_RECEIVE { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_RELEASE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_RESET { ACT(45) }
    | T_RETURN { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_REWRITE { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SEARCH { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SEND { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SET { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_START { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STOP { ACT(45) }
    | T_STORE { ACT(45) }
    | T_STRING { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUBTRACT { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SUPPRESS { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TERMINATE { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRANSFORM { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNSTRING { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WHEN { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_EXEC { ACT(45) }
    | T_END_EXEC { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

sql_words
    : sql_word { ACT(25) }
    | sql_words sql_word { ACT(1) }
    ;

sql_word
    : T_ACCEPT { ACT(17) }
    | T_ACCESS { ACT(17) }
    | T_ACTUAL { ACT(17) }
    | T_ADD { ACT(17) }
    | T_ADVANCING { ACT(17) }
    | T_AFTER { ACT(17) }
    | T_ALL { ACT(17) }
    | T_ALPHABET { ACT(17) }
    | T_ALPHABETIC { ACT(17) }
    | T_ALPHABETIC_LOWER { ACT(17) }
    | T_ALPHABETIC_UPPER { ACT(17) }
    | T_ALPHANUMERIC { ACT(17) }
    | T_ALPHANUMERIC_EDIT { ACT(17) }
    | T_ALSO { ACT(17) }
    | T_ALTER { ACT(17) }
    | T_ALTERNATE { ACT(17) }
    | T_AND { ACT(17) }
    | T_ANY { ACT(17) }
    | T_APPLY { ACT(17) }
    | T_AREA { ACT(17) }
    | T_ASCENDING { ACT(17) }
    | T_ASSIGN { ACT(17) }
    | T_AT { ACT(17) }
    | T_AUTHOR { ACT(17) }
    | T_BEFORE { ACT(17) }
    | T_BEGINNING { ACT(17) }
    | T_BINARY { ACT(17) }
    | T_BIT { ACT(17) }
    | T_BLANK { ACT(17) }
    | T_BLOCK { ACT(17) }
    | T_BOOLEAN { ACT(17) }
    | T_BOTTOM { ACT(17) }
    | T_BY { ACT(17) }
    | T_CALL { ACT(17) }
    | T_CANCEL { ACT(17) }
    | T_CD { ACT(17) }
    | T_CF { ACT(17) }
    | T_CH { ACT(17) }
    | T_CHARACTER { ACT(17) }
    | T_CHARACTERS { ACT(17) }
    | T_CLASS { ACT(17) }
    | T_CLOSE { ACT(17) }
    | T_CODE { ACT(17) }
    | T_CODE_SET { ACT(17) }
    | T_COLLATING { ACT(17) }
    | T_COLUMN { ACT(17) }
    | T_COMMA { ACT(17) }
    | T_COMMON { ACT(17) }
    | T_COMMUNICATION { ACT(17) }
    | T_COMP { ACT(17) }
    | T_COMPUTE { ACT(17) }
    | T_COMP_1 { ACT(17) }
    | T_COMP_2 { ACT(17) }
    | T_COMP_3 { ACT(17) }
    | T_COMP_4 { ACT(17) }
    | T_COMP_5 { ACT(17) }
    | T_CONFIGURATION { ACT(17) }
    | T_CONNECT { ACT(17) }
    | T_CONSTANT { ACT(17) }
    | T_CONTAINS { ACT(17) }
    | T_CONTENT { ACT(17) }
    | T_CONTINUE { ACT(17) }
    | T_CONTROL { ACT(17) }
    | T_CONVERTING { ACT(17) }
    | T_CORE_INDEX { ACT(17) }
    | T_CORRESPONDING { ACT(17) }
    | T_COUNT { ACT(17) }
    | T_CRP { ACT(17) }
    | T_CURRENCY { ACT(17) }
    | T_CURRENT { ACT(17) }
    | T_DATA { ACT(17) }
    | T_DATE { ACT(17) }
    | T_DATE_COMPILED { ACT(17) }
    | T_DATE_WRITTEN { ACT(17) }
    | T_DAY { ACT(17) }
    | T_DAY_OF_WEEK { ACT(17) }
    | T_DBCS { ACT(17) }
    | T_DB_EXCEPTION { ACT(17) }
    | T_DE { ACT(17) }
    | T_DEAD_LOCK { ACT(17) }
    | T_DEBUGGING { ACT(17) }
    | T_DECIMAL_POINT { ACT(17) }
    | T_DECLARATIVES { ACT(17) }
    | T_DELETE { ACT(17) }
    | T_DELIMITED { ACT(17) }
    | T_DELIMITER { ACT(17) }
    | T_DEPENDING { ACT(17) }
    | T_DESCENDING { ACT(17) }
    | T_DESTINATION { ACT(17) }
    | T_DESTINATION_1 { ACT(17) }
    | T_DESTINATION_2 { ACT(17) }
    | T_DESTINATION_3 { ACT(17) }
    | T_DETAIL { ACT(17) }
    | T_DISABLE { ACT(17) }
    | T_DISCONNECT { ACT(17) }
    | T_DISP { ACT(17) }
    | T_DISPLAY { ACT(17) }
    | T_DIVIDE { ACT(17) }
    | T_DIVISION { ACT(17) }
    | T_DOWN { ACT(17) }
    | T_DUPLICATE { ACT(17) }
    | T_DUPLICATES { ACT(17) }
    | T_DYNAMIC { ACT(17) }
    | T_EGCS { ACT(17) }
    | T_EGI { ACT(17) }
    | T_ELSE { ACT(17) }
    | T_EMI { ACT(17) }
    | T_ENABLE { ACT(17) }
    | T_END { ACT(17) }
    | T_ENDING { ACT(17) }
    | T_END_ADD { ACT(17) }
    | T_END_CALL { ACT(17) }
    | T_END_COMPUTE { ACT(17) }
    | T_END_DELETE { ACT(17) }
    | T_END_DIVIDE { ACT(17) }
    | T_END_EVALUATE { ACT(17) }
    | T_END_IF { ACT(17) }
    | T_END_MULTIPLY { ACT(17) }
    | T_END_PERFORM { ACT(17) }
    | T_END_PROGRAM { ACT(17) }
    | T_END_READ { ACT(17) }
    | T_END_RECEIVE { ACT(17) }
    | T_END_RETURN { ACT(17) }
    | T_END_REWRITE { ACT(17) }
    | T_END_SEARCH { ACT(17) }
    | T_END_START { ACT(17) }
    | T_END_STRING { ACT(17) }
    | T_END_SUBTRACT { ACT(17) }
    | T_END_UNSTRING { ACT(17) }
    | T_END_WRITE { ACT(17) }
    | T_ENTER { ACT(17) }
    | T_ENTRY { ACT(17) }
    | T_ENVIRONMENT { ACT(17) }
    | T_EOP { ACT(17) }
    | T_ERASE { ACT(17) }
    | T_ERROR { ACT(17) }
    | T_ESI { ACT(17) }
    | T_EVALUATE { ACT(17) }
    | T_EVERY { ACT(17) }
    | T_EXAMINE { ACT(17) }
    | T_EXCEPTION { ACT(17) }
    | T_EXIT { ACT(17) }
    | T_EXOR { ACT(17) }
    | T_EXTEND { ACT(17) }
    | T_EXTERNAL { ACT(17) }
    | T_FALSE { ACT(17) }
    | T_FD { ACT(17) }
    | T_FILE_CONTROL { ACT(17) }
    | T_FILLER { ACT(17) }
    | T_FINAL { ACT(17) }
    | T_FIND { ACT(17) }
    | T_FINISH { ACT(17) }
    | T_FIRST { ACT(17) }
    | T_FOOTING { ACT(17) }
    | T_FOR { ACT(17) }
    | T_FORMAT { ACT(17) }
    | T_FORMATTED { ACT(17) }
    | T_FROM { ACT(17) }
    | T_FUNCTION { ACT(17) }
    | T_GENERATE { ACT(17) }
    | T_GET { ACT(17) }
    | T_GIVING { ACT(17) }
    | T_GLOBAL { ACT(17) }
    | T_GO { ACT(17) }
    | T_GOBACK { ACT(17) }
    | T_GROBAL { ACT(17) }
    | T_GROUP { ACT(17) }
    | T_HEADING { ACT(17) }
    | T_IDENTIFICATION { ACT(17) }
    | T_IF { ACT(17) }
    | T_IN { ACT(17) }
    | T_INDEX { ACT(17) }
    | T_INDEXED { ACT(17) }
    | T_INDICATE { ACT(17) }
    | T_INITIAL { ACT(17) }
    | T_INITIALIZE { ACT(17) }
    | T_INITIATE { ACT(17) }
    | T_INPUT { ACT(17) }
    | T_INPUT_OUTPUT { ACT(17) }
    | T_INSPECT { ACT(17) }
    | T_INSTALLATION { ACT(17) }
    | T_INTO { ACT(17) }
    | T_INVALID { ACT(17) }
    | T_IS { ACT(17) }
    | T_I_O { ACT(17) }
    | T_I_O_CONTROL { ACT(17) }
    | T_JUSTIFIED { ACT(17) }
    | T_KANJI { ACT(17) }
    | T_KEY { ACT(17) }
    | T_LABEL { ACT(17) }
    | T_LAST { ACT(17) }
    | T_LEADING { ACT(17) }
    | T_LEAVE { ACT(17) }
    | T_LEFT { ACT(17) }
    | T_LENGTH { ACT(17) }
    | T_LIMIT { ACT(17) }
    | T_LINAGE { ACT(17) }
    | T_LINE { ACT(17) }
    | T_LINKAGE { ACT(17) }
    | T_LOCK { ACT(17) }
    | T_MEMORY { ACT(17) }
    | T_MERGE { ACT(17) }
    | T_MESSAGE { ACT(17) }
    | T_MODE { ACT(17) }
    | T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    | T_MODIFY { ACT(17) }
    | T_MODULES { ACT(17) }
    | T_MOVE { ACT(17) }
    | T_MULTICON { ACT(17) }
    | T_MULTIPLE { ACT(17) }
    | T_MULTIPLY { ACT(17) }
    | T_NATIONAL { ACT(17) }
    | T_NATIONAL_EDITED { ACT(17) }
    | T_NATIVE { ACT(17) }
    | T_NEGATIVE { ACT(17) }
    | T_NEXT { ACT(17) }
    | T_NO { ACT(17) }
    | T_NOMINAL { ACT(17) }
    | T_NOT { ACT(17) }
    | T_NOTE { ACT(17) }
    | T_NUMBER { ACT(17) }
    | T_NUMERIC { ACT(17) }
    | T_NUMERIC_EDITED { ACT(17) }
    | T_OBJECT_COMPUTER { ACT(17) }
    | T_OCCURS { ACT(17) }
    | T_OF { ACT(17) }
    | T_OFF { ACT(17) }
    | T_OMITTED { ACT(17) }
    | T_ON { ACT(17) }
    | T_OPEN { ACT(17) }
    | T_OPTIONAL { ACT(17) }
    | T_OR { ACT(17) }
    | T_ORDER { ACT(17) }
    | T_ORGANIZATION { ACT(17) }
    | T_OUTPUT { ACT(17) }
    | T_OVERFLOW { ACT(17) }
    | T_OWNER { ACT(17) }
    | T_PACKED_DECIMAL { ACT(17) }
    | T_PAGE { ACT(17) }
    | T_PASSWORD { ACT(17) }
    | T_PERFORM { ACT(17) }
    | T_PF { ACT(17) }
    | T_PH { ACT(17) }
    | T_PICTURE { ACT(17) }
    | T_PLUS { ACT(17) }
    | T_POINTER { ACT(17) }
    | T_POSITION { ACT(17) }
    | T_POSITIONING { ACT(17) }
    | T_POSITIVE { ACT(17) }
    | T_PRINTING { ACT(17) }
    | T_PRIOR { ACT(17) }
    | T_PROCEDURE { ACT(17) }
    | T_PROCEDURES { ACT(17) }
    | T_PROCEED { ACT(17) }
    | T_PROCESSING { ACT(17) }
    | T_PROGRAM { ACT(17) }
    | T_PROGRAM_ID { ACT(17) }
    | T_PURGE { ACT(17) }
    | T_QUEUE { ACT(17) }
    | T_RANDOM { ACT(17) }
    | T_RANGE { ACT(17) }
    | T_RD { ACT(17) }
    | T_READ { ACT(17) }
    | T_READY { ACT(17) }
    | T_RECEIVE { ACT(17) }
    | T_RECORD { ACT(17) }
    | T_RECORDING { ACT(17) }
    | T_RECORD_OVERFLOW { ACT(17) }
    | T_REDEFINES { ACT(17) }
    | T_REEL { ACT(17) }
    | T_REFERENCE { ACT(17) }
    | T_REFERENCES { ACT(17) }
    | T_RELATIVE { ACT(17) }
    | T_RELEASE { ACT(17) }
    | T_REMAINDER { ACT(17) }
    | T_REMOVAL { ACT(17) }
    | T_RENAMES { ACT(17) }
    | T_REORG_CRITERIA { ACT(17) }
    | T_REPLACING { ACT(17) }
    | T_REPORT { ACT(17) }
    | T_REPORTING { ACT(17) }
    | T_REREAD { ACT(17) }
    | T_RERUN { ACT(17) }
    | T_RESERVE { ACT(17) }
    | T_RESET { ACT(17) }
    | T_RETURN { ACT(17) }
    | T_REVERSED { ACT(17) }
    | T_REWIND { ACT(17) }
    | T_REWRITE { ACT(17) }
    | T_RF { ACT(17) }
    | T_RH { ACT(17) }
    | T_RIGHT { ACT(17) }
    | T_ROUNDED { ACT(17) }
    | T_RUN { ACT(17) }
    | T_SAME { ACT(17) }
    | T_SAVED_AREA { ACT(17) }
    | T_SD { ACT(17) }
    | T_SEARCH { ACT(17) }
    | T_SECTION { ACT(17) }
    | T_SECURITY { ACT(17) }
    | T_SEGMENT { ACT(17) }
    | T_SEGMENT_LIMIT { ACT(17) }
    | T_SELECT { ACT(17) }
    | T_SELECTED { ACT(17) }
    | T_SELECTIVE { ACT(17) }
    | T_SEND { ACT(17) }
    | T_SENTENCE { ACT(17) }
    | T_SEPARATE { ACT(17) }
    | T_SEQUENCE { ACT(17) }
    | T_SEQUENTIAL { ACT(17) }
    | T_SESSION { ACT(17) }
    | T_SET { ACT(17) }
    | T_SIGN { ACT(17) }
    | T_SIZE { ACT(17) }
    | T_SORT { ACT(17) }
    | T_SORT_MERGE { ACT(17) }
    | T_SOURCE { ACT(17) }
    | T_SOURCE_COMPUTER { ACT(17) }
    | T_SPECIAL_NAMES { ACT(17) }
    | T_STANDARD { ACT(17) }
    | T_START { ACT(17) }
    | T_STATUS { ACT(17) }
    | T_STOP { ACT(17) }
    | T_STORE { ACT(17) }
    | T_STRING { ACT(17) }
    | T_SUB_QUEUE_1 { ACT(17) }
    | T_SUB_QUEUE_2 { ACT(17) }
    | T_SUB_QUEUE_3 { ACT(17) }
    | T_SUBRANGE { ACT(17) }
    | T_SUBSCHEMA_NAME { ACT(17) }
    | T_SUBTRACT { ACT(17) }
    | T_SUM { ACT(17) }
    | T_SUPPRESS { ACT(17) }
    | T_SYMBOLIC { ACT(17) }
    | T_SYNCHRONIZED { ACT(17) }
    | T_TABLE { ACT(17) }
    | T_TALLYING { ACT(17) }
    | T_TAPE { ACT(17) }
    | T_TERMINAL { ACT(17) }
    | T_TERMINATE { ACT(17) }
    | T_TEST { ACT(17) }
    | T_TEXT { ACT(17) }
    | T_THEN { ACT(17) }
    | T_THROUGH { ACT(17) }
    | T_TIME { ACT(17) }
    | T_TIMES { ACT(17) }
    | T_TO { ACT(17) }
    | T_TOP { ACT(17) }
    | T_TOTALED { ACT(17) }
    | T_TOTALING { ACT(17) }
    | T_TRAILING { ACT(17) }
    | T_TRANSACTION { ACT(17) }
    | T_TRANSFORM { ACT(17) }
    | T_TRUE { ACT(17) }
    | T_TYPE { ACT(17) }
    | T_UNIT { ACT(17) }
    | T_UNLOCK { ACT(17) }
    | T_UNSTRING { ACT(17) }
    | T_UNTIL { ACT(17) }
    | T_UP { ACT(17) }
    | T_UPON { ACT(17) }
    | T_USAGE { ACT(17) }
    | T_USE { ACT(17) }
    | T_USING { ACT(17) }
    | T_VALUE { ACT(17) }
    | T_VARYING { ACT(17) }
    | T_WHEN { ACT(17) }
    | T_WITH { ACT(17) }
    | T_WITHIN { ACT(17) }
    | T_WORDS { ACT(17) }
    | T_WORKING_STORAGE { ACT(17) }
    | T_WRITE { ACT(17) }
    | T_WRITE_ONLY { ACT(17) }
    | T_ZERO { ACT(17) }
    | T_SPACE { ACT(17) }
    | T_HIGH_VALUE { ACT(17) }
    | T_LOW_VALUE { ACT(17) }
    | T_THAN { ACT(17) }
    | T_ANGLE { ACT(17) }
    | T_AUTOMATIC { ACT(17) }
    | T_BASED { ACT(17) }
    | T_BASED_STORAGE { ACT(17) }
    | T_CPI { ACT(17) }
    | T_DEGREES { ACT(17) }
    | T_EXCLUSIVE { ACT(17) }
    | T_FONT { ACT(17) }
    | T_FORM { ACT(17) }
    | T_MANUAL { ACT(17) }
    | T_MOCS { ACT(17) }
    | T_PADDING { ACT(17) }
    | T_PITCH { ACT(17) }
    | T_POINT { ACT(17) }
    | T_SCREEN { ACT(17) }
    | T_SOCS { ACT(17) }
    | T_STANDARD_1 { ACT(17) }
    | T_TRACK_LIMIT { ACT(17) }
    | T_TRACK { ACT(17) }
    | T_OTHER { ACT(17) }
    | T_QUOTE { ACT(17) }
    | T_RECORDS { ACT(17) }
    | T_STANDARD_2 { ACT(17) }
    | T_REMARKS { ACT(17) }
    | T_Figurative_NULL { ACT(17) }
    | T_AUTO { ACT(17) }
    | T_BACKGROUND_COLOR { ACT(17) }
    | T_BELL { ACT(17) }
    | T_BLINK { ACT(17) }
    | T_CRT { ACT(17) }
    | T_CURSOR { ACT(17) }
    | T_END_ACCEPT { ACT(17) }
    | T_END_DISPLAY { ACT(17) }
    | T_EOL { ACT(17) }
    | T_EOS { ACT(17) }
    | T_FOREGROUND_COLOR { ACT(17) }
    | T_FULL { ACT(17) }
    | T_HIGHLIGHT { ACT(17) }
    | T_LOWLIGHT { ACT(17) }
    | T_REQUIRED { ACT(17) }
    | T_REVERSE_VIDEO { ACT(17) }
    | T_SECURE { ACT(17) }
    | T_UNDERLINE { ACT(17) }
    | T_DCSQL { ACT(17) }
    | T_INCLUDE { ACT(17) }
    | T_SQL { ACT(17) }
    | T_EXEC { ACT(17) }
    | T_Start_for { ACT(17) }
    | T_FILE_token { ACT(17) }
    | T_Numeric_Constants { ACT(17) }
    | T_String_constant { ACT(17) }
    | T_Sql_stmt_string { ACT(17) }
    | T_NOT_GT { ACT(17) }
    | T_NOT_LT { ACT(17) }
    | T_NOT_EQ { ACT(17) }
    | T_EQ { ACT(17) }
    | T_GT { ACT(17) }
    | T_G_EQ { ACT(17) }
    | T_LT { ACT(17) }
    | T_L_EQ { ACT(17) }
    | T_NOT_POSITIVE { ACT(17) }
    | T_NOT_NEGATIVE { ACT(17) }
    | T_NOT_ZERO { ACT(17) }
    | T_NOT_NUMERIC { ACT(17) }
    | T_NOT_ALPHABETIC { ACT(17) }
    | T_NOT_ALPHABETIC_LO { ACT(17) }
    | T_NOT_ALPHABETIC_UP { ACT(17) }
    | T_NOT_BOOLEAN { ACT(17) }
    | T_NOT_KANJI { ACT(17) }
    | T_NOT_DBCS { ACT(17) }
    | T_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_ON_SIZE_ERROR { ACT(17) }
    | T_NOT_OVERFLOW { ACT(17) }
    | T_NOT_EXCEPTION { ACT(17) }
    | T_NOT_INVALID { ACT(17) }
    | T_NOT_END { ACT(17) }
    | T_NOT_EOP { ACT(17) }
    | T_Add { ACT(17) }
    | T_Sub { ACT(17) }
    | T_Mul { ACT(17) }
    | T_Div { ACT(17) }
    | T_Exp { ACT(17) }
    | T_Lp { ACT(17) }
    | T_ArrLp { ACT(17) }
    | T_RefLp { ACT(17) }
    | T_Rp { ACT(17) }
    | T_Symbol { ACT(17) }
    | T_Pict_string { ACT(17) }
    | T_Comment_term { ACT(17) }
    | T_Collon { ACT(17) }
    | T_Begin_e { ACT(17) }
    | T_End_e { ACT(17) }
    | T_Character_type { ACT(17) }
    | T_Arw { ACT(17) }
    | T_BeginId { ACT(17) }
    | T_EndId { ACT(17) }
    | T_BeginCond { ACT(17) }
    | T_EndCond { ACT(17) }
    | T_BeginNumeric { ACT(17) }
    | T_EndNumeric { ACT(17) }
    | T_BeginTop { ACT(17) }
    | T_EndTop { ACT(17) }
    | T_FileTop { ACT(17) }
    | T_Identifier_header { ACT(17) }
    | T_Condition { ACT(17) }
    | T_InnerFunc_header { ACT(17) }
    | T_ABSOLUTE { ACT(17) }
    | T_ADA { ACT(17) }
    | T_ALLOCATE { ACT(17) }
    | T_AS { ACT(17) }
    | T_ASC { ACT(17) }
    | T_ASSERTION { ACT(17) }
    | T_AUTHORIZATION { ACT(17) }
    | T_AVG { ACT(17) }
    | T_BEGIN { ACT(17) }
    | T_BETWEEN { ACT(17) }
    | T_C { ACT(17) }
    | T_CASCADE { ACT(17) }
    | T_CASE { ACT(17) }
    | T_CAST { ACT(17) }
    | T_S_CHAR { ACT(17) }
    | T_CHECK { ACT(17) }
    | T_COALESCE { ACT(17) }
    | T_COBOL { ACT(17) }
    | T_COLUMN_NAME { ACT(17) }
    | T_COLUMN_NUMBER { ACT(17) }
    | T_COMMAND_FUNCTION { ACT(17) }
    | T_COMMIT { ACT(17) }
    | T_COMPLETION { ACT(17) }
    | T_CONSISTENCY { ACT(17) }
    | T_CONSTRAINT { ACT(17) }
    | T_CONSTRAINT_NAME { ACT(17) }
    | T_CONSTRAINT_SCHEMA { ACT(17) }
    | T_CONSTRAINTS { ACT(17) }
    | T_CREATE { ACT(17) }
    | T_CURRENT_UTC { ACT(17) }
    | T_CURSOR_NAME { ACT(17) }
    | T_DATETIME { ACT(17) }
    | T_DEALLOCATE { ACT(17) }
    | T_DEC { ACT(17) }
    | T_DECIMAL { ACT(17) }
    | T_DECLARE { ACT(17) }
    | T_DEFAULT { ACT(17) }
    | T_DESC { ACT(17) }
    | T_DESCRIBE { ACT(17) }
    | T_DESCRIPTOR { ACT(17) }
    | T_DISPLACEMENT { ACT(17) }
    | T_DISTINCT { ACT(17) }
    | T_DOMAIN { ACT(17) }
    | T_DOUBLE { ACT(17) }
    | T_DROP { ACT(17) }
    | T_DYNAMIC_FUNCTION { ACT(17) }
    | T_S_END_EXEC { ACT(17) }
    | T_ESCAPE { ACT(17) }
    | T_EXCEPT { ACT(17) }
    | T_S_EXEC { ACT(17) }
    | T_EXECUTE { ACT(17) }
    | T_EXISTS { ACT(17) }
    | T_EXTRACT { ACT(17) }
    | T_FETCH { ACT(17) }
    | T_FLOAT { ACT(17) }
    | T_FOREIGN { ACT(17) }
    | T_FORTRAN { ACT(17) }
    | T_FOUND { ACT(17) }
    | T_FRACTION { ACT(17) }
    | T_GOTO { ACT(17) }
    | T_GRANT { ACT(17) }
    | T_HAVING { ACT(17) }
    | T_HOUR { ACT(17) }
    | T_IMMEDIATE { ACT(17) }
    | T_INDICATOR { ACT(17) }
    | T_INNER { ACT(17) }
    | T_INSERT { ACT(17) }
    | T_S_INT { ACT(17) }
    | T_INTEGER { ACT(17) }
    | T_INTERSECT { ACT(17) }
    | T_INTERVAL { ACT(17) }
    | T_JOIN { ACT(17) }
    | T_LANGUAGE { ACT(17) }
    | T_LEVEL { ACT(17) }
    | T_LIKE { ACT(17) }
    | T_LOCAL { ACT(17) }
    | T_MATCH { ACT(17) }
    | T_MAX { ACT(17) }
    | T_MIN { ACT(17) }
    | T_MINUTE { ACT(17) }
    | T_MODULE { ACT(17) }
    | T_MONTH { ACT(17) }
    | T_N { ACT(17) }
    | T_NATURAL { ACT(17) }
    | T_NCHAR { ACT(17) }
    | T_S_NONE { ACT(17) }
    | T_S_NULL { ACT(17) }
    | T_NULLIF { ACT(17) }
    | T_OCCURRENCE_NUMBER { ACT(17) }
    | T_OCCURRENCE_ORDER { ACT(17) }
    | T_ONLY { ACT(17) }
    | T_OPTION { ACT(17) }
    | T_OUTER { ACT(17) }
    | T_OVERLAPS { ACT(17) }
    | T_PARTIAL { ACT(17) }
    | T_PASCAL { ACT(17) }
    | T_PLI { ACT(17) }
    | T_PRECISION { ACT(17) }
    | T_PREPARE { ACT(17) }
    | T_PRESERVE { ACT(17) }
    | T_PRIMARY { ACT(17) }
    | T_PRIVILEGES { ACT(17) }
    | T_PUBLIC { ACT(17) }
    | T_REAL { ACT(17) }
    | T_RETURNED_SQLSTATE { ACT(17) }
    | T_REVOKE { ACT(17) }
    | T_ROLLBACK { ACT(17) }
    | T_ROWS { ACT(17) }
    | T_SCHEMA { ACT(17) }
    | T_SCHEMA_NAME { ACT(17) }
    | T_SCROLL { ACT(17) }
    | T_SECOND { ACT(17) }
    | T_SENSITIVE { ACT(17) }
    | T_SMALLINT { ACT(17) }
    | T_SOME { ACT(17) }
    | T_S_SQL { ACT(17) }
    | T_SQLCODE { ACT(17) }
    | T_SQLD { ACT(17) }
    | T_SQLDATA { ACT(17) }
    | T_SQLDESCRIPTOR { ACT(17) }
    | T_SQLDIAGNOSTICS { ACT(17) }
    | T_SQLERROR { ACT(17) }
    | T_SQLIND { ACT(17) }
    | T_SQLLEN { ACT(17) }
    | T_SQLNAME { ACT(17) }
    | T_SQLNULLABLE { ACT(17) }
    | T_SQLPRECISION { ACT(17) }
    | T_SQLSCALE { ACT(17) }
    | T_SQLSTATE { ACT(17) }
    | T_SQLTYPE { ACT(17) }
    | T_SUBSTRING { ACT(17) }
    | T_SYSTEM { ACT(17) }
    | T_TABLE_NAME { ACT(17) }
    | T_TEMPORARY { ACT(17) }
    | T_TIMESTAMP { ACT(17) }
    | T_UNION { ACT(17) }
    | T_UNIQUE { ACT(17) }
    | T_UPDATE { ACT(17) }
    | T_USER { ACT(17) }
    | T_VALUES { ACT(17) }
    | T_VARCHAR { ACT(17) }
    | T_VIEW { ACT(17) }
    | T_WHENEVER { ACT(17) }
    | T_WHERE { ACT(17) }
    | T_WORK { ACT(17) }
    | T_YEAR { ACT(17) }
    | T_ZONE { ACT(17) }
    | T_Comma { ACT(17) }
    | T_Question { ACT(17) }
    | T_CONNECTION { ACT(17) }
    | T_Period { ACT(17) }
    ;

sql_block
    : T_EXEC sql_words T_END_EXEC { ACT(117) }
    | T_EXEC sql_words T_END_EXEC T_Period { ACT(118) }
    | T_EXEC T_END_EXEC { ACT(119) }
    | T_EXEC T_END_EXEC T_Period { ACT(120) }
    ;

sql_statement
    : T_EXEC sql_words T_END_EXEC { ACT(121) }
    | T_EXEC T_END_EXEC { ACT(122) }
    ;

data_division
    : T_Div_h T_DATA T_DIVISION T_Period { ACT(123) }
    | T_Div_h T_DATA T_DIVISION T_Period data_sections { ACT(124) }
    ;

data_sections
    : data_section { ACT(125) }
    | data_sections data_section { ACT(1) }
    ;

data_section
    : T_Sec_h T_FILE_token T_SECTION T_Period { ACT(126) }
    | T_Sec_h T_FILE_token T_SECTION T_Period file_entries { ACT(127) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period { ACT(128) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period record_entries { ACT(129) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period { ACT(130) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period record_entries { ACT(131) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period { ACT(132) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period record_entries { ACT(133) }
    | T_Sec_h T_SCREEN T_SECTION T_Period { ACT(134) }
    | T_Sec_h T_SCREEN T_SECTION T_Period record_entries { ACT(135) }
    | T_Sec_h T_REPORT T_SECTION T_Period { ACT(136) }
    | T_Sec_h T_REPORT T_SECTION T_Period report_entries { ACT(137) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period { ACT(138) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period communication_entries { ACT(139) }
    ;

record_entries
    : record_entry { ACT(140) }
    | record_entries record_entry { ACT(1) }
    | sql_block { ACT(140) }
    | record_entries sql_block { ACT(1) }
    | error T_Period { ACT(141) }
    | record_entries error T_Period { ACT(142) }
    ;

file_entries
    : file_entry { ACT(143) }
    | file_entries file_entry { ACT(1) }
    ;

file_entry
    : file_head { ACT(144) }
    | file_head record_entries { ACT(145) }
    ;

file_head
    : T_FD T_Symbol T_Period { ACT(146) }
    | T_FD T_Symbol fd_words T_Period { ACT(147) }
    | T_SD T_Symbol T_Period { ACT(148) }
    | T_SD T_Symbol words T_Period { ACT(149) }
    ;

fd_words
    : fd_clause { ACT(25) }
    | fd_word { ACT(24) }
    | fd_words fd_clause { ACT(1) }
    | fd_words fd_word { ACT(26) }
    ;

fd_clause
    : T_GLOBAL { ACT(150) }
    | T_EXTERNAL { ACT(151) }
    | T_RECORDING recording_mode { ACT(152) }
    | T_RECORDING T_MODE recording_mode { ACT(153) }
    | T_RECORDING T_MODE T_IS recording_mode { ACT(154) }
    | T_RECORD T_VARYING { ACT(155) }
    | T_RECORD T_IS T_VARYING { ACT(156) }
    ;

recording_mode
    : T_Symbol { ACT(17) }
    ;

fd_word
    : T_RECORDING T_MODE { ACT(46) }
    | T_RECORDING T_MODE T_IS { ACT(47) }
    | T_RECORD T_IS { ACT(46) }
    | T_ACCEPT { ACT(45) }
    | T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADD { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTER { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CALL { ACT(45) }
    | T_CANCEL { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CLOSE { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMPUTE { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTINUE { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DECLARATIVES { ACT(45) }
    | T_DELETE { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISABLE { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DISPLAY { ACT(45) }
    | T_DIVIDE { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_ENABLE { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENTER { ACT(45) }
    | T_ENTRY { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVALUATE { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXAMINE { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXIT { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GENERATE { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GO { ACT(45) }
    | T_GOBACK { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IF { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INITIALIZE { ACT(45) }
    | T_INITIATE { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSPECT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MERGE { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MOVE { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_MULTIPLY { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPEN { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PERFORM { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_PURGE { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_READ { ACT(45) }
    | T_READY { ACT(45) }
    | T_RECEIVE { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_RELEASE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_RESET { ACT(45) }
    | T_RETURN { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_REWRITE { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SEARCH { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SEND { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SET { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_START { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STOP { ACT(45) }
    | T_STORE { ACT(45) }
    | T_STRING { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUBTRACT { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SUPPRESS { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TERMINATE { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRANSFORM { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNSTRING { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WHEN { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_EXEC { ACT(45) }
    | T_END_EXEC { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

report_entries
    : report_entry { ACT(157) }
    | report_entries report_entry { ACT(1) }
    ;

report_entry
    : report_head { ACT(158) }
    | report_head record_entries { ACT(159) }
    ;

report_head
    : T_RD T_Symbol T_Period { ACT(160) }
    | T_RD T_Symbol words T_Period { ACT(161) }
    ;

communication_entries
    : communication_entry { ACT(9) }
    | communication_entries communication_entry { ACT(26) }
    ;

communication_entry
    : T_CD words T_Period { ACT(49) }
    | record_entry { ACT(9) }
    ;

record_entry
    : entry_prefix T_Period { ACT(162) }
    | entry_prefix entry_body T_Period { ACT(163) }
    ;

entry_prefix
    : T_Numeric_Constants { ACT(164) }
    | T_Numeric_Constants entry_neck { ACT(165) }
    | T_Numeric_Constants redefines_clause { ACT(165) }
    | T_Numeric_Constants entry_neck redefines_clause { ACT(166) }
    ;

entry_neck
    : T_Symbol { ACT(167) }
    | T_FILLER { ACT(167) }
    ;

redefines_clause
    : T_REDEFINES data_ref { ACT(168) }
    ;

data_ref
    : T_Identifier_header { ACT(43) }
    ;

entry_body
    : entry_clause { ACT(169) }
    | entry_body entry_clause { ACT(1) }
    | other_clause { ACT(170) }
    | entry_body other_clause { ACT(26) }
    ;

entry_clause
    : T_PICTURE T_Pict_string { ACT(171) }
    | T_PICTURE T_IS T_Pict_string { ACT(172) }
    | usage_word { ACT(173) }
    | T_USAGE usage_word { ACT(174) }
    | T_USAGE T_IS usage_word { ACT(175) }
    | sign_position { ACT(176) }
    | sign_position T_SEPARATE { ACT(177) }
    | T_SIGN sign_position { ACT(178) }
    | T_SIGN sign_position T_SEPARATE { ACT(179) }
    | T_SIGN T_IS sign_position { ACT(180) }
    | T_SIGN T_IS sign_position T_SEPARATE { ACT(181) }
    | T_SYNCHRONIZED { ACT(182) }
    | T_SYNCHRONIZED T_LEFT { ACT(183) }
    | T_SYNCHRONIZED T_RIGHT { ACT(183) }
    | T_JUSTIFIED { ACT(184) }
    | T_JUSTIFIED T_RIGHT { ACT(185) }
    | T_BLANK T_ZERO { ACT(186) }
    | T_BLANK T_WHEN T_ZERO { ACT(187) }
    | T_VALUE value_items { ACT(188) }
    | T_VALUE T_IS value_items { ACT(189) }
    | T_RENAMES data_ref { ACT(190) }
    | T_RENAMES data_ref T_THROUGH data_ref { ACT(191) }
    | T_GLOBAL { ACT(150) }
    | T_EXTERNAL { ACT(151) }
    | T_OCCURS occurs_counts { ACT(192) }
    | T_OCCURS occurs_counts occurs_tailer { ACT(193) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref { ACT(194) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref { ACT(195) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref occurs_tailer { ACT(196) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref occurs_tailer { ACT(197) }
    | T_Character_type char_type { ACT(198) }
    | T_Character_type T_IS char_type { ACT(199) }
    | T_PRINTING T_POSITION T_Numeric_Constants { ACT(200) }
    | T_PRINTING T_POSITION T_IS T_Numeric_Constants { ACT(201) }
    | T_BASED T_ON word_ref { ACT(202) }
    ;

char_type
    : char_mode { ACT(25) }
    | char_mode word_ref { ACT(203) }
    | char_names { ACT(25) }
    | char_names char_depending { ACT(204) }
    | char_names T_OR char_names { ACT(205) }
    | char_names char_depending T_OR char_names { ACT(206) }
    | char_names T_OR char_names char_depending { ACT(207) }
    | char_names char_depending T_OR char_names char_depending { ACT(208) }
    ;

char_mode
    : T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    ;

char_names
    : word_ref { ACT(209) }
    | char_names word_ref { ACT(1) }
    ;

char_depending
    : T_DEPENDING word_ref { ACT(210) }
    | T_DEPENDING T_ON word_ref { ACT(211) }
    ;

word_ref
    : T_Symbol { ACT(43) }
    | T_Identifier_header { ACT(43) }
    ;

usage_word
    : T_BINARY { ACT(17) }
    | T_COMP { ACT(17) }
    | T_COMP_1 { ACT(17) }
    | T_COMP_2 { ACT(17) }
    | T_COMP_3 { ACT(17) }
    | T_COMP_4 { ACT(17) }
    | T_COMP_5 { ACT(17) }
    | T_DISPLAY { ACT(17) }
    | T_INDEX { ACT(17) }
    | T_PACKED_DECIMAL { ACT(17) }
    | T_POINTER { ACT(17) }
    ;

sign_position
    : T_LEADING { ACT(17) }
    | T_TRAILING { ACT(17) }
    ;

value_items
    : value_item { ACT(212) }
    | value_items value_item { ACT(1) }
    ;

value_item
    : literal { ACT(9) }
    | literal T_THROUGH literal { ACT(213) }
    ;

literal
    : T_Numeric_Constants { ACT(214) }
    | T_Symbol { ACT(215) }
    | T_String_constant { ACT(214) }
    | T_Add T_Numeric_Constants { ACT(216) }
    | T_Sub T_Numeric_Constants { ACT(216) }
    | T_ZERO { ACT(217) }
    | T_SPACE { ACT(217) }
    | T_HIGH_VALUE { ACT(217) }
    | T_LOW_VALUE { ACT(217) }
    | T_QUOTE { ACT(217) }
    | T_Figurative_NULL { ACT(217) }
    | T_ALL T_String_constant { ACT(218) }
    | T_ALL T_Numeric_Constants { ACT(218) }
    | T_ALL T_ZERO { ACT(218) }
    | T_ALL T_SPACE { ACT(218) }
    | T_ALL T_HIGH_VALUE { ACT(218) }
    | T_ALL T_LOW_VALUE { ACT(218) }
    | T_ALL T_QUOTE { ACT(218) }
    ;

occurs_counts
    : occurs_count { ACT(25) }
    | occurs_count T_TIMES { ACT(219) }
    | occurs_count T_TO occurs_count { ACT(220) }
    | occurs_count T_TO occurs_count T_TIMES { ACT(221) }
    ;

occurs_count
    : T_Numeric_Constants { ACT(214) }
    | data_ref { ACT(222) }
    ;

occurs_tailer
    : occurs_phrase { ACT(223) }
    | occurs_tailer occurs_phrase { ACT(1) }
    ;

occurs_phrase
    : T_ASCENDING key_is data_names { ACT(224) }
    | T_DESCENDING key_is data_names { ACT(225) }
    | T_INDEXED index_names { ACT(226) }
    | T_INDEXED T_BY index_names { ACT(227) }
    ;

key_is
    :  { ACT(115) }
    | T_KEY { ACT(45) }
    | T_KEY T_IS { ACT(46) }
    | T_IS { ACT(45) }
    ;

data_names
    : data_ref { ACT(209) }
    | data_names data_ref { ACT(1) }
    ;

index_names
    : T_Symbol { ACT(228) }
    | index_names T_Symbol { ACT(229) }
    ;

other_clause
    : other_keyword { ACT(9) }
    | other_clause other_operand { ACT(26) }
    ;

other_keyword
    : T_ACCEPT { ACT(45) }
    | T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADD { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTER { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CALL { ACT(45) }
    | T_CANCEL { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CLOSE { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMPUTE { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTINUE { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DECLARATIVES { ACT(45) }
    | T_DELETE { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISABLE { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DIVIDE { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_ENABLE { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENTER { ACT(45) }
    | T_ENTRY { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVALUATE { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXAMINE { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXIT { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GENERATE { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GO { ACT(45) }
    | T_GOBACK { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IF { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INITIALIZE { ACT(45) }
    | T_INITIATE { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSPECT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MERGE { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MOVE { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_MULTIPLY { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPEN { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PERFORM { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_PURGE { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_READ { ACT(45) }
    | T_READY { ACT(45) }
    | T_RECEIVE { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_RELEASE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_RESET { ACT(45) }
    | T_RETURN { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_REWRITE { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SEARCH { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SEND { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SET { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_START { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STOP { ACT(45) }
    | T_STORE { ACT(45) }
    | T_STRING { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUBTRACT { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SUPPRESS { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TERMINATE { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRANSFORM { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNSTRING { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WHEN { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Condition { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

other_operand
    : T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    ;

procedure_division
    : procedure_head { ACT(230) }
    | procedure_head procedure_body { ACT(231) }
    ;

procedure_head
    : T_Div_h T_PROCEDURE T_DIVISION T_Period { ACT(232) }
    | T_Div_h T_PROCEDURE T_DIVISION T_USING data_names T_Period { ACT(233) }
    | T_Div_h T_PROCEDURE T_DIVISION words T_Period { ACT(234) }
    ;

procedure_body
    : sections { ACT(235) }
    | declaratives_head sections declaratives_end { ACT(236) }
    | declaratives_head sections declaratives_end sections { ACT(237) }
    ;

declaratives_head
    : T_DECLARATIVES T_Period { ACT(238) }
    | T_Par_h T_DECLARATIVES T_Period { ACT(239) }
    ;

declaratives_end
    : T_END T_DECLARATIVES T_Period { ACT(240) }
    ;

sections
    : paragraphs { ACT(241) }
    | section { ACT(25) }
    | sections section { ACT(1) }
    ;

section
    : section_head { ACT(242) }
    | section_head paragraphs { ACT(243) }
    ;

section_head
    : T_Sec_h label_word T_SECTION T_Period { ACT(244) }
    | T_Sec_h label_word T_SECTION T_Numeric_Constants T_Period { ACT(245) }
    ;

label_word
    : T_Symbol { ACT(246) }
    | T_Numeric_Constants { ACT(246) }
    ;

paragraphs
    : lead_paragraph { ACT(247) }
    | paragraph { ACT(247) }
    | paragraphs paragraph { ACT(1) }
    ;

lead_paragraph
    : complete_sentences { ACT(248) }
    ;

paragraph
    : paragraph_head { ACT(248) }
    | paragraph_head complete_sentences { ACT(249) }
    ;

paragraph_head
    : T_Par_h label_word T_Period { ACT(250) }
    ;

complete_sentences
    : complete_sentence { ACT(251) }
    | T_Period { ACT(252) }
    | complete_sentences complete_sentence { ACT(1) }
    | complete_sentences T_Period { ACT(253) }
    ;

complete_sentence
    : statements T_Period { ACT(254) }
    | error T_Period { ACT(46) }
    ;

statements
    : statement { ACT(25) }
    | statements statement { ACT(1) }
    ;

statement
    : statement_body { ACT(9) }
    | statement_body tail { ACT(26) }
    | sql_statement { ACT(9) }
    ;

statement_body
    : T_ACCEPT { ACT(255) }
    | T_ADD { ACT(256) }
    | T_ALTER { ACT(257) }
    | T_CALL { ACT(258) }
    | T_CANCEL { ACT(259) }
    | T_CLOSE { ACT(260) }
    | T_COMPUTE { ACT(261) }
    | T_CONTINUE { ACT(262) }
    | T_DELETE { ACT(263) }
    | T_DISABLE { ACT(264) }
    | T_DISPLAY { ACT(265) }
    | T_DIVIDE { ACT(266) }
    | T_ENABLE { ACT(264) }
    | T_ENTER { ACT(267) }
    | T_ENTRY { ACT(268) }
    | T_EVALUATE { ACT(269) }
    | T_EXAMINE { ACT(270) }
    | T_EXIT { ACT(271) }
    | T_GENERATE { ACT(272) }
    | T_GO { ACT(273) }
    | T_GOBACK { ACT(274) }
    | T_IF { ACT(275) }
    | T_INITIALIZE { ACT(276) }
    | T_INITIATE { ACT(277) }
    | T_INSPECT { ACT(278) }
    | T_MERGE { ACT(279) }
    | T_MOVE { ACT(280) }
    | T_MULTIPLY { ACT(281) }
    | T_OPEN { ACT(282) }
    | T_PERFORM { ACT(283) }
    | T_PURGE { ACT(264) }
    | T_READ { ACT(284) }
    | T_READY { ACT(285) }
    | T_RECEIVE { ACT(264) }
    | T_RELEASE { ACT(286) }
    | T_RESET { ACT(264) }
    | T_RETURN { ACT(287) }
    | T_REWRITE { ACT(288) }
    | T_SEARCH { ACT(289) }
    | T_SEND { ACT(264) }
    | T_SET { ACT(290) }
    | T_SORT { ACT(291) }
    | T_START { ACT(292) }
    | T_STOP { ACT(293) }
    | T_STRING { ACT(294) }
    | T_SUBTRACT { ACT(295) }
    | T_SUPPRESS { ACT(296) }
    | T_TERMINATE { ACT(297) }
    | T_TRANSFORM { ACT(298) }
    | T_UNSTRING { ACT(299) }
    | T_USE { ACT(300) }
    | T_WRITE { ACT(301) }
    ;

tail
    : T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STORE { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    | tail tail_word { ACT(26) }
    ;

tail_word
    : T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STORE { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

ident
    : data_ref { ACT(9) }
    | T_InnerFunc_header { ACT(43) }
    | ident parens { ACT(26) }
    ;

parens
    : paren_open T_Rp { ACT(302) }
    | paren_open paren_words T_Rp { ACT(303) }
    ;

paren_open
    : T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    ;

paren_words
    : paren_word { ACT(116) }
    | paren_words paren_word { ACT(26) }
    ;

paren_word
    : parens { ACT(9) }
    | T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STORE { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

constant
    : T_Numeric_Constants { ACT(44) }
    | T_String_constant { ACT(44) }
    | T_Add T_Numeric_Constants { ACT(304) }
    | T_Sub T_Numeric_Constants { ACT(304) }
    | T_ZERO { ACT(112) }
    | T_SPACE { ACT(112) }
    | T_HIGH_VALUE { ACT(112) }
    | T_LOW_VALUE { ACT(112) }
    | T_QUOTE { ACT(112) }
    | T_Figurative_NULL { ACT(112) }
    | T_ALL T_String_constant { ACT(305) }
    | T_ALL T_ZERO { ACT(305) }
    | T_ALL T_SPACE { ACT(305) }
    | T_ALL T_HIGH_VALUE { ACT(305) }
    | T_ALL T_LOW_VALUE { ACT(305) }
    | T_ALL T_QUOTE { ACT(305) }
    ;

operand
    : ident { ACT(9) }
    | constant { ACT(9) }
    ;

idents
    : ident { ACT(25) }
    | idents ident { ACT(1) }
    ;

proc_name
    : data_ref { ACT(9) }
    | T_Numeric_Constants { ACT(306) }
    ;

statement_body
    : T_PERFORM proc_name { ACT(307) }
    | T_PERFORM proc_name T_THROUGH proc_name { ACT(308) }
    | T_PERFORM perform_count T_TIMES { ACT(309) }
    ;

perform_count
    : data_ref { ACT(116) }
    | T_Numeric_Constants { ACT(45) }
    ;

statement_body
    : T_GO T_TO proc_name { ACT(310) }
    | T_GO proc_name { ACT(311) }
    | T_GO T_TO proc_name T_DEPENDING ident { ACT(312) }
    | T_GO T_TO proc_name T_DEPENDING T_ON ident { ACT(313) }
    | T_GO T_TO proc_names T_DEPENDING ident { ACT(314) }
    | T_GO T_TO proc_names T_DEPENDING T_ON ident { ACT(315) }
    | T_GO proc_name T_DEPENDING ident { ACT(316) }
    | T_GO proc_name T_DEPENDING T_ON ident { ACT(317) }
    | T_GO proc_names T_DEPENDING ident { ACT(318) }
    | T_GO proc_names T_DEPENDING T_ON ident { ACT(319) }
    ;

proc_names
    : proc_name proc_name { ACT(203) }
    | proc_names proc_name { ACT(1) }
    ;

statement_body
    : T_CALL operand { ACT(320) }
    | T_CALL operand T_USING using_list { ACT(321) }
    ;

using_list
    : operand { ACT(25) }
    | using_word { ACT(24) }
    | using_list operand { ACT(1) }
    | using_list using_word { ACT(26) }
    ;

using_word
    : T_BY { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_VALUE { ACT(45) }
    ;

statement_body
    : T_MOVE operand T_TO idents { ACT(322) }
    | T_MOVE T_CORRESPONDING ident T_TO idents { ACT(323) }
    | T_IF condition { ACT(324) }
    ;

condition
    : T_BeginTop cond_items T_EndTop { ACT(325) }
    | T_BeginTop T_EndTop { ACT(326) }
    | T_Condition { ACT(327) }
    ;

cond_items
    : data_ref { ACT(25) }
    | cond_items data_ref { ACT(1) }
    | T_BeginTop cond_items T_EndTop { ACT(328) }
    | cond_items T_BeginTop cond_items T_EndTop { ACT(329) }
    | plain_word { ACT(24) }
    | cond_items plain_word { ACT(26) }
    ;

plain_word
    : T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STORE { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

operands
    : operand { ACT(25) }
    | operands operand { ACT(1) }
    ;

receivers
    : operand { ACT(25) }
    | receivers operand { ACT(1) }
    | receivers T_ROUNDED { ACT(253) }
    ;

statement_body
    : T_ADD operands T_TO receivers { ACT(330) }
    | T_ADD operands T_TO receivers T_GIVING receivers { ACT(331) }
    | T_SUBTRACT operands T_FROM receivers { ACT(332) }
    | T_SUBTRACT operands T_FROM receivers T_GIVING receivers { ACT(333) }
    | T_MULTIPLY operands T_BY receivers { ACT(334) }
    | T_MULTIPLY operands T_BY receivers T_GIVING receivers { ACT(335) }
    | T_DIVIDE operands T_INTO receivers { ACT(336) }
    | T_DIVIDE operands T_INTO receivers T_GIVING receivers { ACT(337) }
    | T_ADD operands T_GIVING receivers { ACT(338) }
    | T_DIVIDE operands T_BY receivers T_GIVING receivers { ACT(337) }
    | T_COMPUTE receivers T_EQ expression { ACT(339) }
    ;

expression
    : data_ref { ACT(25) }
    | expression data_ref { ACT(1) }
    | plain_word { ACT(24) }
    | expression plain_word { ACT(26) }
    | T_BeginTop { ACT(340) }
    | expression T_BeginTop { ACT(253) }
    | T_EndTop { ACT(340) }
    | expression T_EndTop { ACT(253) }
    ;

statement_body
    : T_DISPLAY operands { ACT(341) }
    | T_ACCEPT ident { ACT(342) }
    | T_PERFORM proc_name perform_loop { ACT(343) }
    | T_PERFORM proc_name T_THROUGH proc_name perform_loop { ACT(344) }
    | T_PERFORM perform_loop { ACT(345) }
    ;

perform_loop
    : T_UNTIL condition { ACT(346) }
    | test_phrase T_UNTIL condition { ACT(347) }
    | T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(348) }
    | test_phrase T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(349) }
    ;

test_phrase
    : T_WITH T_TEST T_BEFORE { ACT(47) }
    | T_WITH T_TEST T_AFTER { ACT(47) }
    | T_TEST T_BEFORE { ACT(46) }
    | T_TEST T_AFTER { ACT(46) }
    ;

statement_body
    : T_READ ident { ACT(350) }
    | T_READ ident read_words { ACT(351) }
    | T_READ ident T_INTO ident { ACT(352) }
    | T_READ ident read_words T_INTO ident { ACT(353) }
    | T_WRITE ident { ACT(354) }
    | T_WRITE ident T_FROM ident { ACT(355) }
    | T_INITIALIZE idents { ACT(356) }
    | T_OPEN open_clauses { ACT(357) }
    | T_SORT sort_items { ACT(358) }
    | T_MERGE sort_items { ACT(359) }
    ;

open_clauses
    : open_clause { ACT(25) }
    | open_clauses open_clause { ACT(1) }
    ;

open_clause
    : T_INPUT open_files { ACT(360) }
    | T_OUTPUT open_files { ACT(361) }
    | T_I_O open_files { ACT(362) }
    | T_EXTEND open_files { ACT(363) }
    ;

open_files
    : word_ref { ACT(364) }
    | open_files word_ref { ACT(365) }
    | open_files open_word { ACT(26) }
    ;

open_word
    : T_WITH { ACT(45) }
    | T_NO { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_LOCK { ACT(45) }
    ;

sort_items
    : sort_files { ACT(25) }
    | sort_word { ACT(24) }
    | sort_items sort_files { ACT(1) }
    | sort_items sort_word { ACT(26) }
    ;

sort_files
    : T_USING file_refs { ACT(366) }
    | T_GIVING file_refs { ACT(367) }
    ;

file_refs
    : word_ref { ACT(25) }
    | file_refs word_ref { ACT(1) }
    ;

sort_word
    : T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GET { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STORE { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_Start_for { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Identifier_header { ACT(45) }
    | T_Condition { ACT(45) }
    | T_InnerFunc_header { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

sort_items
    : sort_keys { ACT(25) }
    | sort_items sort_keys { ACT(1) }
    | sort_procedure { ACT(25) }
    | sort_items sort_procedure { ACT(1) }
    ;

sort_keys
    : sort_order key_is idents { ACT(368) }
    ;

sort_order
    : T_ASCENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    ;

sort_procedure
    : T_INPUT T_PROCEDURE proc_name { ACT(369) }
    | T_INPUT T_PROCEDURE T_IS proc_name { ACT(370) }
    | T_INPUT T_PROCEDURE proc_name T_THROUGH proc_name { ACT(371) }
    | T_INPUT T_PROCEDURE T_IS proc_name T_THROUGH proc_name { ACT(372) }
    | T_OUTPUT T_PROCEDURE proc_name { ACT(373) }
    | T_OUTPUT T_PROCEDURE T_IS proc_name { ACT(374) }
    | T_OUTPUT T_PROCEDURE proc_name T_THROUGH proc_name { ACT(375) }
    | T_OUTPUT T_PROCEDURE T_IS proc_name T_THROUGH proc_name { ACT(376) }
    ;

read_words
    : read_word { ACT(116) }
    | read_words read_word { ACT(26) }
    ;

read_word
    : T_NEXT { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_PRIOR { ACT(45) }
    ;

statement_body
    : T_ENTRY T_String_constant { ACT(377) }
    | T_ENTRY T_String_constant T_USING using_list { ACT(378) }
    | T_CLOSE close_files { ACT(379) }
    ;

close_files
    : word_ref { ACT(380) }
    | close_files word_ref { ACT(381) }
    | close_files close_word { ACT(26) }
    ;

close_word
    : T_REEL { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_FOR { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_WITH { ACT(45) }
    | T_NO { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_LOCK { ACT(45) }
    ;

statement_body
    : T_SET set_items { ACT(382) }
    ;

set_items
    : set_item { ACT(383) }
    | set_items set_item { ACT(51) }
    ;

set_item
    : idents T_TO operand { ACT(384) }
    | idents T_TO set_state { ACT(385) }
    | idents set_step T_BY operand { ACT(386) }
    ;

set_state
    : T_ON { ACT(17) }
    | T_OFF { ACT(17) }
    | T_TRUE { ACT(17) }
    ;

set_step
    : T_UP { ACT(17) }
    | T_DOWN { ACT(17) }
    ;

statement_body
    : T_STRING string_groups T_INTO ident { ACT(387) }
    | T_STRING string_groups T_INTO ident T_POINTER ident { ACT(388) }
    | T_STRING string_groups T_INTO ident T_WITH T_POINTER ident { ACT(389) }
    ;

string_groups
    : operands T_DELIMITED string_delimiter { ACT(390) }
    | operands T_DELIMITED T_BY string_delimiter { ACT(391) }
    | string_groups operands T_DELIMITED string_delimiter { ACT(392) }
    | string_groups operands T_DELIMITED T_BY string_delimiter { ACT(393) }
    ;

string_delimiter
    : operand { ACT(394) }
    | T_SIZE { ACT(395) }
    ;

statement_body
    : T_UNSTRING ident T_INTO unstring_targets { ACT(396) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets { ACT(397) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_pointer { ACT(398) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_pointer { ACT(399) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_tally { ACT(398) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_tally { ACT(399) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_pointer unstring_tally { ACT(400) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_pointer unstring_tally { ACT(401) }
    ;

unstring_delimiters
    : T_DELIMITED unstring_delimiter { ACT(402) }
    | T_DELIMITED T_BY unstring_delimiter { ACT(403) }
    | unstring_delimiters T_OR unstring_delimiter { ACT(404) }
    ;

unstring_delimiter
    : operand { ACT(9) }
    | T_ALL ident { ACT(210) }
    ;

unstring_targets
    : unstring_target { ACT(25) }
    | unstring_targets unstring_target { ACT(1) }
    ;

unstring_target
    : ident { ACT(405) }
    | ident unstring_phrases { ACT(406) }
    ;

unstring_phrases
    : unstring_phrase { ACT(25) }
    | unstring_phrases unstring_phrase { ACT(1) }
    ;

unstring_phrase
    : T_DELIMITER ident { ACT(407) }
    | T_DELIMITER T_IN ident { ACT(408) }
    | T_COUNT ident { ACT(409) }
    | T_COUNT T_IN ident { ACT(410) }
    ;

unstring_pointer
    : T_POINTER ident { ACT(411) }
    | T_WITH T_POINTER ident { ACT(412) }
    ;

unstring_tally
    : T_TALLYING ident { ACT(413) }
    | T_TALLYING T_IN ident { ACT(414) }
    ;

statement_body
    : T_INSPECT ident { ACT(415) }
    | T_INSPECT ident inspect_tallying { ACT(416) }
    | T_INSPECT ident inspect_change { ACT(417) }
    | T_INSPECT ident inspect_tallying inspect_change { ACT(418) }
    ;

inspect_tallying
    : T_TALLYING { ACT(419) }
    | T_TALLYING inspect_items { ACT(420) }
    ;

inspect_change
    : T_REPLACING { ACT(421) }
    | T_REPLACING inspect_items { ACT(422) }
    | T_CONVERTING { ACT(423) }
    | T_CONVERTING inspect_items { ACT(424) }
    | inspect_change change_word { ACT(26) }
    | inspect_change change_word inspect_items { ACT(425) }
    ;

change_word
    : T_TALLYING { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_CONVERTING { ACT(45) }
    ;

inspect_items
    : inspect_item { ACT(383) }
    | inspect_items inspect_item { ACT(51) }
    ;

inspect_item
    : ident T_FOR { ACT(426) }
    | ident { ACT(427) }
    | constant { ACT(427) }
    | T_FOR { ACT(340) }
    | T_CHARACTERS { ACT(340) }
    | T_ALL { ACT(340) }
    | T_LEADING { ACT(340) }
    | T_FIRST { ACT(340) }
    | T_BEFORE { ACT(340) }
    | T_AFTER { ACT(340) }
    | T_INITIAL { ACT(340) }
    | T_BY { ACT(340) }
    | T_TO { ACT(340) }
    ;

statement_body
    : T_SEARCH ident { ACT(428) }
    | T_SEARCH T_ALL ident { ACT(429) }
    | T_SEARCH ident T_VARYING ident { ACT(430) }
    | T_EVALUATE cond_items { ACT(431) }
    ;

statement
    : when_phrase { ACT(9) }
    ;

when_phrase
    : T_WHEN { ACT(432) }
    | T_WHEN cond_items { ACT(433) }
    ;

statement_body
    : T_ALTER alter_pairs { ACT(434) }
    ;

alter_pairs
    : proc_name T_TO proc_name { ACT(435) }
    | proc_name T_TO T_PROCEED T_TO proc_name { ACT(436) }
    | alter_pairs proc_name T_TO proc_name { ACT(437) }
    | alter_pairs proc_name T_TO T_PROCEED T_TO proc_name { ACT(438) }
    ;

statement_body
    : T_CANCEL operands { ACT(439) }
    | T_DELETE ident { ACT(440) }
    | T_REWRITE ident { ACT(441) }
    | T_REWRITE ident T_FROM ident { ACT(442) }
    | T_RELEASE ident { ACT(443) }
    | T_RELEASE ident T_FROM ident { ACT(444) }
    | T_RETURN ident { ACT(445) }
    | T_RETURN ident T_RECORD { ACT(446) }
    | T_RETURN ident T_INTO ident { ACT(447) }
    | T_RETURN ident T_RECORD T_INTO ident { ACT(448) }
    | T_START ident { ACT(449) }
    | T_START ident start_key { ACT(450) }
    ;

start_key
    : T_Start_for start_words ident { ACT(451) }
    ;

start_words
    : start_word { ACT(116) }
    | start_words start_word { ACT(26) }
    ;

start_word
    : T_ACCESS { ACT(45) }
    | T_ACTUAL { ACT(45) }
    | T_ADVANCING { ACT(45) }
    | T_AFTER { ACT(45) }
    | T_ALL { ACT(45) }
    | T_ALPHABET { ACT(45) }
    | T_ALPHABETIC { ACT(45) }
    | T_ALPHABETIC_LOWER { ACT(45) }
    | T_ALPHABETIC_UPPER { ACT(45) }
    | T_ALPHANUMERIC { ACT(45) }
    | T_ALPHANUMERIC_EDIT { ACT(45) }
    | T_ALSO { ACT(45) }
    | T_ALTERNATE { ACT(45) }
    | T_AND { ACT(45) }
    | T_ANY { ACT(45) }
    | T_APPLY { ACT(45) }
    | T_AREA { ACT(45) }
    | T_ASCENDING { ACT(45) }
    | T_ASSIGN { ACT(45) }
    | T_AT { ACT(45) }
    | T_AUTHOR { ACT(45) }
    | T_BEFORE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_BINARY { ACT(45) }
    | T_BIT { ACT(45) }
    | T_BLANK { ACT(45) }
    | T_BLOCK { ACT(45) }
    | T_BOOLEAN { ACT(45) }
    | T_BOTTOM { ACT(45) }
    | T_BY { ACT(45) }
    | T_CD { ACT(45) }
    | T_CF { ACT(45) }
    | T_CH { ACT(45) }
    | T_CHARACTER { ACT(45) }
    | T_CHARACTERS { ACT(45) }
    | T_CLASS { ACT(45) }
    | T_CODE { ACT(45) }
    | T_CODE_SET { ACT(45) }
    | T_COLLATING { ACT(45) }
    | T_COLUMN { ACT(45) }
    | T_COMMA { ACT(45) }
    | T_COMMON { ACT(45) }
    | T_COMMUNICATION { ACT(45) }
    | T_COMP { ACT(45) }
    | T_COMP_1 { ACT(45) }
    | T_COMP_2 { ACT(45) }
    | T_COMP_3 { ACT(45) }
    | T_COMP_4 { ACT(45) }
    | T_COMP_5 { ACT(45) }
    | T_CONFIGURATION { ACT(45) }
    | T_CONNECT { ACT(45) }
    | T_CONSTANT { ACT(45) }
    | T_CONTAINS { ACT(45) }
    | T_CONTENT { ACT(45) }
    | T_CONTROL { ACT(45) }
    | T_CONVERTING { ACT(45) }
    | T_CORE_INDEX { ACT(45) }
    | T_CORRESPONDING { ACT(45) }
    | T_COUNT { ACT(45) }
    | T_CRP { ACT(45) }
    | T_CURRENCY { ACT(45) }
    | T_CURRENT { ACT(45) }
    | T_DATA { ACT(45) }
    | T_DATE { ACT(45) }
    | T_DATE_COMPILED { ACT(45) }
    | T_DATE_WRITTEN { ACT(45) }
    | T_DAY { ACT(45) }
    | T_DAY_OF_WEEK { ACT(45) }
    | T_DBCS { ACT(45) }
    | T_DB_EXCEPTION { ACT(45) }
    | T_DE { ACT(45) }
    | T_DEAD_LOCK { ACT(45) }
    | T_DEBUGGING { ACT(45) }
    | T_DECIMAL_POINT { ACT(45) }
    | T_DELIMITED { ACT(45) }
    | T_DELIMITER { ACT(45) }
    | T_DEPENDING { ACT(45) }
    | T_DESCENDING { ACT(45) }
    | T_DESTINATION { ACT(45) }
    | T_DESTINATION_1 { ACT(45) }
    | T_DESTINATION_2 { ACT(45) }
    | T_DESTINATION_3 { ACT(45) }
    | T_DETAIL { ACT(45) }
    | T_DISCONNECT { ACT(45) }
    | T_DISP { ACT(45) }
    | T_DIVISION { ACT(45) }
    | T_DOWN { ACT(45) }
    | T_DUPLICATE { ACT(45) }
    | T_DUPLICATES { ACT(45) }
    | T_DYNAMIC { ACT(45) }
    | T_EGCS { ACT(45) }
    | T_EGI { ACT(45) }
    | T_ELSE { ACT(45) }
    | T_EMI { ACT(45) }
    | T_END { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_END_ADD { ACT(45) }
    | T_END_CALL { ACT(45) }
    | T_END_COMPUTE { ACT(45) }
    | T_END_DELETE { ACT(45) }
    | T_END_DIVIDE { ACT(45) }
    | T_END_EVALUATE { ACT(45) }
    | T_END_IF { ACT(45) }
    | T_END_MULTIPLY { ACT(45) }
    | T_END_PERFORM { ACT(45) }
    | T_END_PROGRAM { ACT(45) }
    | T_END_READ { ACT(45) }
    | T_END_RECEIVE { ACT(45) }
    | T_END_RETURN { ACT(45) }
    | T_END_REWRITE { ACT(45) }
    | T_END_SEARCH { ACT(45) }
    | T_END_START { ACT(45) }
    | T_END_STRING { ACT(45) }
    | T_END_SUBTRACT { ACT(45) }
    | T_END_UNSTRING { ACT(45) }
    | T_END_WRITE { ACT(45) }
    | T_ENVIRONMENT { ACT(45) }
    | T_EOP { ACT(45) }
    | T_ERASE { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_ESI { ACT(45) }
    | T_EVERY { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_EXOR { ACT(45) }
    | T_EXTEND { ACT(45) }
    | T_EXTERNAL { ACT(45) }
    | T_FALSE { ACT(45) }
    | T_FD { ACT(45) }
    | T_FILE_CONTROL { ACT(45) }
    | T_FILLER { ACT(45) }
    | T_FINAL { ACT(45) }
    | T_FIND { ACT(45) }
    | T_FINISH { ACT(45) }
    | T_FIRST { ACT(45) }
    | T_FOOTING { ACT(45) }
    | T_FOR { ACT(45) }
    | T_FORMAT { ACT(45) }
    | T_FORMATTED { ACT(45) }
    | T_FROM { ACT(45) }
    | T_FUNCTION { ACT(45) }
    | T_GET { ACT(45) }
    | T_GIVING { ACT(45) }
    | T_GLOBAL { ACT(45) }
    | T_GROBAL { ACT(45) }
    | T_GROUP { ACT(45) }
    | T_HEADING { ACT(45) }
    | T_IDENTIFICATION { ACT(45) }
    | T_IN { ACT(45) }
    | T_INDEX { ACT(45) }
    | T_INDEXED { ACT(45) }
    | T_INDICATE { ACT(45) }
    | T_INITIAL { ACT(45) }
    | T_INPUT { ACT(45) }
    | T_INPUT_OUTPUT { ACT(45) }
    | T_INSTALLATION { ACT(45) }
    | T_INTO { ACT(45) }
    | T_INVALID { ACT(45) }
    | T_IS { ACT(45) }
    | T_I_O { ACT(45) }
    | T_I_O_CONTROL { ACT(45) }
    | T_JUSTIFIED { ACT(45) }
    | T_KANJI { ACT(45) }
    | T_KEY { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_LAST { ACT(45) }
    | T_LEADING { ACT(45) }
    | T_LEAVE { ACT(45) }
    | T_LEFT { ACT(45) }
    | T_LENGTH { ACT(45) }
    | T_LIMIT { ACT(45) }
    | T_LINAGE { ACT(45) }
    | T_LINE { ACT(45) }
    | T_LINKAGE { ACT(45) }
    | T_LOCK { ACT(45) }
    | T_MEMORY { ACT(45) }
    | T_MESSAGE { ACT(45) }
    | T_MODE { ACT(45) }
    | T_MODE_1 { ACT(45) }
    | T_MODE_2 { ACT(45) }
    | T_MODE_3 { ACT(45) }
    | T_MODIFY { ACT(45) }
    | T_MODULES { ACT(45) }
    | T_MULTICON { ACT(45) }
    | T_MULTIPLE { ACT(45) }
    | T_NATIONAL { ACT(45) }
    | T_NATIONAL_EDITED { ACT(45) }
    | T_NATIVE { ACT(45) }
    | T_NEGATIVE { ACT(45) }
    | T_NEXT { ACT(45) }
    | T_NO { ACT(45) }
    | T_NOMINAL { ACT(45) }
    | T_NOT { ACT(45) }
    | T_NOTE { ACT(45) }
    | T_NUMBER { ACT(45) }
    | T_NUMERIC { ACT(45) }
    | T_NUMERIC_EDITED { ACT(45) }
    | T_OBJECT_COMPUTER { ACT(45) }
    | T_OCCURS { ACT(45) }
    | T_OF { ACT(45) }
    | T_OFF { ACT(45) }
    | T_OMITTED { ACT(45) }
    | T_ON { ACT(45) }
    | T_OPTIONAL { ACT(45) }
    | T_OR { ACT(45) }
    | T_ORDER { ACT(45) }
    | T_ORGANIZATION { ACT(45) }
    | T_OUTPUT { ACT(45) }
    | T_OVERFLOW { ACT(45) }
    | T_OWNER { ACT(45) }
    | T_PACKED_DECIMAL { ACT(45) }
    | T_PAGE { ACT(45) }
    | T_PASSWORD { ACT(45) }
    | T_PF { ACT(45) }
    | T_PH { ACT(45) }
    | T_PICTURE { ACT(45) }
    | T_PLUS { ACT(45) }
    | T_POINTER { ACT(45) }
    | T_POSITION { ACT(45) }
    | T_POSITIONING { ACT(45) }
    | T_POSITIVE { ACT(45) }
    | T_PRINTING { ACT(45) }
    | T_PRIOR { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    | T_PROCEED { ACT(45) }
    | T_PROCESSING { ACT(45) }
    | T_PROGRAM { ACT(45) }
    | T_PROGRAM_ID { ACT(45) }
    | T_QUEUE { ACT(45) }
    | T_RANDOM { ACT(45) }
    | T_RANGE { ACT(45) }
    | T_RD { ACT(45) }
    | T_RECORD { ACT(45) }
    | T_RECORDING { ACT(45) }
    | T_RECORD_OVERFLOW { ACT(45) }
    | T_REDEFINES { ACT(45) }
    | T_REEL { ACT(45) }
    | T_REFERENCE { ACT(45) }
    | T_REFERENCES { ACT(45) }
    | T_RELATIVE { ACT(45) }
    | T_REMAINDER { ACT(45) }
    | T_REMOVAL { ACT(45) }
    | T_RENAMES { ACT(45) }
    | T_REORG_CRITERIA { ACT(45) }
    | T_REPLACING { ACT(45) }
    | T_REPORT { ACT(45) }
    | T_REPORTING { ACT(45) }
    | T_REREAD { ACT(45) }
    | T_RERUN { ACT(45) }
    | T_RESERVE { ACT(45) }
    | T_REVERSED { ACT(45) }
    | T_REWIND { ACT(45) }
    | T_RF { ACT(45) }
    | T_RH { ACT(45) }
    | T_RIGHT { ACT(45) }
    | T_ROUNDED { ACT(45) }
    | T_RUN { ACT(45) }
    | T_SAME { ACT(45) }
    | T_SAVED_AREA { ACT(45) }
    | T_SD { ACT(45) }
    | T_SECTION { ACT(45) }
    | T_SECURITY { ACT(45) }
    | T_SEGMENT { ACT(45) }
    | T_SEGMENT_LIMIT { ACT(45) }
    | T_SELECT { ACT(45) }
    | T_SELECTED { ACT(45) }
    | T_SELECTIVE { ACT(45) }
    | T_SENTENCE { ACT(45) }
    | T_SEPARATE { ACT(45) }
    | T_SEQUENCE { ACT(45) }
    | T_SEQUENTIAL { ACT(45) }
    | T_SESSION { ACT(45) }
    | T_SIGN { ACT(45) }
    | T_SIZE { ACT(45) }
    | T_SORT_MERGE { ACT(45) }
    | T_SOURCE { ACT(45) }
    | T_SOURCE_COMPUTER { ACT(45) }
    | T_SPECIAL_NAMES { ACT(45) }
    | T_STANDARD { ACT(45) }
    | T_STATUS { ACT(45) }
    | T_STORE { ACT(45) }
    | T_SUB_QUEUE_1 { ACT(45) }
    | T_SUB_QUEUE_2 { ACT(45) }
    | T_SUB_QUEUE_3 { ACT(45) }
    | T_SUBRANGE { ACT(45) }
    | T_SUBSCHEMA_NAME { ACT(45) }
    | T_SUM { ACT(45) }
    | T_SYMBOLIC { ACT(45) }
    | T_SYNCHRONIZED { ACT(45) }
    | T_TABLE { ACT(45) }
    | T_TALLYING { ACT(45) }
    | T_TAPE { ACT(45) }
    | T_TERMINAL { ACT(45) }
    | T_TEST { ACT(45) }
    | T_TEXT { ACT(45) }
    | T_THEN { ACT(45) }
    | T_THROUGH { ACT(45) }
    | T_TIME { ACT(45) }
    | T_TIMES { ACT(45) }
    | T_TO { ACT(45) }
    | T_TOP { ACT(45) }
    | T_TOTALED { ACT(45) }
    | T_TOTALING { ACT(45) }
    | T_TRAILING { ACT(45) }
    | T_TRANSACTION { ACT(45) }
    | T_TRUE { ACT(45) }
    | T_TYPE { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_UNLOCK { ACT(45) }
    | T_UNTIL { ACT(45) }
    | T_UP { ACT(45) }
    | T_UPON { ACT(45) }
    | T_USAGE { ACT(45) }
    | T_USING { ACT(45) }
    | T_VALUE { ACT(45) }
    | T_VARYING { ACT(45) }
    | T_WITH { ACT(45) }
    | T_WITHIN { ACT(45) }
    | T_WORDS { ACT(45) }
    | T_WORKING_STORAGE { ACT(45) }
    | T_WRITE_ONLY { ACT(45) }
    | T_ZERO { ACT(45) }
    | T_SPACE { ACT(45) }
    | T_HIGH_VALUE { ACT(45) }
    | T_LOW_VALUE { ACT(45) }
    | T_THAN { ACT(45) }
    | T_ANGLE { ACT(45) }
    | T_AUTOMATIC { ACT(45) }
    | T_BASED { ACT(45) }
    | T_BASED_STORAGE { ACT(45) }
    | T_CPI { ACT(45) }
    | T_DEGREES { ACT(45) }
    | T_EXCLUSIVE { ACT(45) }
    | T_FONT { ACT(45) }
    | T_FORM { ACT(45) }
    | T_MANUAL { ACT(45) }
    | T_MOCS { ACT(45) }
    | T_PADDING { ACT(45) }
    | T_PITCH { ACT(45) }
    | T_POINT { ACT(45) }
    | T_SCREEN { ACT(45) }
    | T_SOCS { ACT(45) }
    | T_STANDARD_1 { ACT(45) }
    | T_TRACK_LIMIT { ACT(45) }
    | T_TRACK { ACT(45) }
    | T_OTHER { ACT(45) }
    | T_QUOTE { ACT(45) }
    | T_RECORDS { ACT(45) }
    | T_STANDARD_2 { ACT(45) }
    | T_REMARKS { ACT(45) }
    | T_Figurative_NULL { ACT(45) }
    | T_AUTO { ACT(45) }
    | T_BACKGROUND_COLOR { ACT(45) }
    | T_BELL { ACT(45) }
    | T_BLINK { ACT(45) }
    | T_CRT { ACT(45) }
    | T_CURSOR { ACT(45) }
    | T_END_ACCEPT { ACT(45) }
    | T_END_DISPLAY { ACT(45) }
    | T_EOL { ACT(45) }
    | T_EOS { ACT(45) }
    | T_FOREGROUND_COLOR { ACT(45) }
    | T_FULL { ACT(45) }
    | T_HIGHLIGHT { ACT(45) }
    | T_LOWLIGHT { ACT(45) }
    | T_REQUIRED { ACT(45) }
    | T_REVERSE_VIDEO { ACT(45) }
    | T_SECURE { ACT(45) }
    | T_UNDERLINE { ACT(45) }
    | T_DCSQL { ACT(45) }
    | T_INCLUDE { ACT(45) }
    | T_SQL { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_Numeric_Constants { ACT(45) }
    | T_String_constant { ACT(45) }
    | T_Sql_stmt_string { ACT(45) }
    | T_NOT_GT { ACT(45) }
    | T_NOT_LT { ACT(45) }
    | T_NOT_EQ { ACT(45) }
    | T_EQ { ACT(45) }
    | T_GT { ACT(45) }
    | T_G_EQ { ACT(45) }
    | T_LT { ACT(45) }
    | T_L_EQ { ACT(45) }
    | T_NOT_POSITIVE { ACT(45) }
    | T_NOT_NEGATIVE { ACT(45) }
    | T_NOT_ZERO { ACT(45) }
    | T_NOT_NUMERIC { ACT(45) }
    | T_NOT_ALPHABETIC { ACT(45) }
    | T_NOT_ALPHABETIC_LO { ACT(45) }
    | T_NOT_ALPHABETIC_UP { ACT(45) }
    | T_NOT_BOOLEAN { ACT(45) }
    | T_NOT_KANJI { ACT(45) }
    | T_NOT_DBCS { ACT(45) }
    | T_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_ON_SIZE_ERROR { ACT(45) }
    | T_NOT_OVERFLOW { ACT(45) }
    | T_NOT_EXCEPTION { ACT(45) }
    | T_NOT_INVALID { ACT(45) }
    | T_NOT_END { ACT(45) }
    | T_NOT_EOP { ACT(45) }
    | T_Add { ACT(45) }
    | T_Sub { ACT(45) }
    | T_Mul { ACT(45) }
    | T_Div { ACT(45) }
    | T_Exp { ACT(45) }
    | T_Lp { ACT(45) }
    | T_ArrLp { ACT(45) }
    | T_RefLp { ACT(45) }
    | T_Rp { ACT(45) }
    | T_Symbol { ACT(45) }
    | T_Pict_string { ACT(45) }
    | T_Comment_term { ACT(45) }
    | T_Collon { ACT(45) }
    | T_Begin_e { ACT(45) }
    | T_End_e { ACT(45) }
    | T_Character_type { ACT(45) }
    | T_Arw { ACT(45) }
    | T_BeginId { ACT(45) }
    | T_EndId { ACT(45) }
    | T_BeginCond { ACT(45) }
    | T_EndCond { ACT(45) }
    | T_BeginNumeric { ACT(45) }
    | T_EndNumeric { ACT(45) }
    | T_BeginTop { ACT(45) }
    | T_EndTop { ACT(45) }
    | T_FileTop { ACT(45) }
    | T_Condition { ACT(45) }
    | T_ABSOLUTE { ACT(45) }
    | T_ADA { ACT(45) }
    | T_ALLOCATE { ACT(45) }
    | T_AS { ACT(45) }
    | T_ASC { ACT(45) }
    | T_ASSERTION { ACT(45) }
    | T_AUTHORIZATION { ACT(45) }
    | T_AVG { ACT(45) }
    | T_BEGIN { ACT(45) }
    | T_BETWEEN { ACT(45) }
    | T_C { ACT(45) }
    | T_CASCADE { ACT(45) }
    | T_CASE { ACT(45) }
    | T_CAST { ACT(45) }
    | T_S_CHAR { ACT(45) }
    | T_CHECK { ACT(45) }
    | T_COALESCE { ACT(45) }
    | T_COBOL { ACT(45) }
    | T_COLUMN_NAME { ACT(45) }
    | T_COLUMN_NUMBER { ACT(45) }
    | T_COMMAND_FUNCTION { ACT(45) }
    | T_COMMIT { ACT(45) }
    | T_COMPLETION { ACT(45) }
    | T_CONSISTENCY { ACT(45) }
    | T_CONSTRAINT { ACT(45) }
    | T_CONSTRAINT_NAME { ACT(45) }
    | T_CONSTRAINT_SCHEMA { ACT(45) }
    | T_CONSTRAINTS { ACT(45) }
    | T_CREATE { ACT(45) }
    | T_CURRENT_UTC { ACT(45) }
    | T_CURSOR_NAME { ACT(45) }
    | T_DATETIME { ACT(45) }
    | T_DEALLOCATE { ACT(45) }
    | T_DEC { ACT(45) }
    | T_DECIMAL { ACT(45) }
    | T_DECLARE { ACT(45) }
    | T_DEFAULT { ACT(45) }
    | T_DESC { ACT(45) }
    | T_DESCRIBE { ACT(45) }
    | T_DESCRIPTOR { ACT(45) }
    | T_DISPLACEMENT { ACT(45) }
    | T_DISTINCT { ACT(45) }
    | T_DOMAIN { ACT(45) }
    | T_DOUBLE { ACT(45) }
    | T_DROP { ACT(45) }
    | T_DYNAMIC_FUNCTION { ACT(45) }
    | T_S_END_EXEC { ACT(45) }
    | T_ESCAPE { ACT(45) }
    | T_EXCEPT { ACT(45) }
    | T_S_EXEC { ACT(45) }
    | T_EXECUTE { ACT(45) }
    | T_EXISTS { ACT(45) }
    | T_EXTRACT { ACT(45) }
    | T_FETCH { ACT(45) }
    | T_FLOAT { ACT(45) }
    | T_FOREIGN { ACT(45) }
    | T_FORTRAN { ACT(45) }
    | T_FOUND { ACT(45) }
    | T_FRACTION { ACT(45) }
    | T_GOTO { ACT(45) }
    | T_GRANT { ACT(45) }
    | T_HAVING { ACT(45) }
    | T_HOUR { ACT(45) }
    | T_IMMEDIATE { ACT(45) }
    | T_INDICATOR { ACT(45) }
    | T_INNER { ACT(45) }
    | T_INSERT { ACT(45) }
    | T_S_INT { ACT(45) }
    | T_INTEGER { ACT(45) }
    | T_INTERSECT { ACT(45) }
    | T_INTERVAL { ACT(45) }
    | T_JOIN { ACT(45) }
    | T_LANGUAGE { ACT(45) }
    | T_LEVEL { ACT(45) }
    | T_LIKE { ACT(45) }
    | T_LOCAL { ACT(45) }
    | T_MATCH { ACT(45) }
    | T_MAX { ACT(45) }
    | T_MIN { ACT(45) }
    | T_MINUTE { ACT(45) }
    | T_MODULE { ACT(45) }
    | T_MONTH { ACT(45) }
    | T_N { ACT(45) }
    | T_NATURAL { ACT(45) }
    | T_NCHAR { ACT(45) }
    | T_S_NONE { ACT(45) }
    | T_S_NULL { ACT(45) }
    | T_NULLIF { ACT(45) }
    | T_OCCURRENCE_NUMBER { ACT(45) }
    | T_OCCURRENCE_ORDER { ACT(45) }
    | T_ONLY { ACT(45) }
    | T_OPTION { ACT(45) }
    | T_OUTER { ACT(45) }
    | T_OVERLAPS { ACT(45) }
    | T_PARTIAL { ACT(45) }
    | T_PASCAL { ACT(45) }
    | T_PLI { ACT(45) }
    | T_PRECISION { ACT(45) }
    | T_PREPARE { ACT(45) }
    | T_PRESERVE { ACT(45) }
    | T_PRIMARY { ACT(45) }
    | T_PRIVILEGES { ACT(45) }
    | T_PUBLIC { ACT(45) }
    | T_REAL { ACT(45) }
    | T_RETURNED_SQLSTATE { ACT(45) }
    | T_REVOKE { ACT(45) }
    | T_ROLLBACK { ACT(45) }
    | T_ROWS { ACT(45) }
    | T_SCHEMA { ACT(45) }
    | T_SCHEMA_NAME { ACT(45) }
    | T_SCROLL { ACT(45) }
    | T_SECOND { ACT(45) }
    | T_SENSITIVE { ACT(45) }
    | T_SMALLINT { ACT(45) }
    | T_SOME { ACT(45) }
    | T_S_SQL { ACT(45) }
    | T_SQLCODE { ACT(45) }
    | T_SQLD { ACT(45) }
    | T_SQLDATA { ACT(45) }
    | T_SQLDESCRIPTOR { ACT(45) }
    | T_SQLDIAGNOSTICS { ACT(45) }
    | T_SQLERROR { ACT(45) }
    | T_SQLIND { ACT(45) }
    | T_SQLLEN { ACT(45) }
    | T_SQLNAME { ACT(45) }
    | T_SQLNULLABLE { ACT(45) }
    | T_SQLPRECISION { ACT(45) }
    | T_SQLSCALE { ACT(45) }
    | T_SQLSTATE { ACT(45) }
    | T_SQLTYPE { ACT(45) }
    | T_SUBSTRING { ACT(45) }
    | T_SYSTEM { ACT(45) }
    | T_TABLE_NAME { ACT(45) }
    | T_TEMPORARY { ACT(45) }
    | T_TIMESTAMP { ACT(45) }
    | T_UNION { ACT(45) }
    | T_UNIQUE { ACT(45) }
    | T_UPDATE { ACT(45) }
    | T_USER { ACT(45) }
    | T_VALUES { ACT(45) }
    | T_VARCHAR { ACT(45) }
    | T_VIEW { ACT(45) }
    | T_WHENEVER { ACT(45) }
    | T_WHERE { ACT(45) }
    | T_WORK { ACT(45) }
    | T_YEAR { ACT(45) }
    | T_ZONE { ACT(45) }
    | T_Comma { ACT(45) }
    | T_Question { ACT(45) }
    | T_CONNECTION { ACT(45) }
    ;

statement_body
    : T_GENERATE ident { ACT(452) }
    | T_INITIATE idents { ACT(453) }
    | T_TERMINATE idents { ACT(454) }
    | T_TRANSFORM ident T_CHARACTERS T_FROM operand T_TO operand { ACT(455) }
    | T_USE use_words idents { ACT(456) }
    | T_USE use_words T_ON idents { ACT(457) }
    | T_USE use_words use_mode { ACT(458) }
    | T_USE use_words T_ON use_mode { ACT(459) }
    | T_USE T_BEFORE T_REPORTING ident { ACT(460) }
    ;

use_words
    : T_AFTER { ACT(45) }
    | use_words use_word { ACT(26) }
    ;

use_word
    : T_STANDARD { ACT(45) }
    | T_ERROR { ACT(45) }
    | T_EXCEPTION { ACT(45) }
    | T_PROCEDURE { ACT(45) }
    | T_BEGINNING { ACT(45) }
    | T_ENDING { ACT(45) }
    | T_FILE_token { ACT(45) }
    | T_REEL { ACT(45) }
    | T_UNIT { ACT(45) }
    | T_LABEL { ACT(45) }
    | T_PROCEDURES { ACT(45) }
    ;

use_mode
    : T_INPUT { ACT(17) }
    | T_OUTPUT { ACT(17) }
    | T_I_O { ACT(17) }
    | T_EXTEND { ACT(17) }
    ;

examine_lit
    : T_Numeric_Constants { ACT(44) }
    | T_String_constant { ACT(44) }
    | T_ZERO { ACT(112) }
    | T_SPACE { ACT(112) }
    | T_HIGH_VALUE { ACT(112) }
    | T_LOW_VALUE { ACT(112) }
    | T_QUOTE { ACT(112) }
    ;

statement_body
    : T_EXAMINE ident examine_tally { ACT(461) }
    | T_EXAMINE ident examine_tally_replacing { ACT(462) }
    | T_EXAMINE ident examine_replace { ACT(462) }
    ;

examine_tally
    : T_TALLYING examine_mode examine_lit { ACT(463) }
    | T_TALLYING T_UNTIL T_FIRST examine_lit { ACT(464) }
    ;

examine_tally_replacing
    : T_TALLYING examine_mode examine_lit examine_by { ACT(465) }
    | T_TALLYING T_UNTIL T_FIRST examine_lit examine_by { ACT(466) }
    ;

examine_by
    : T_REPLACING T_BY examine_lit { ACT(467) }
    ;

examine_replace
    : T_REPLACING examine_mode examine_lit T_BY examine_lit { ACT(468) }
    | T_REPLACING T_FIRST examine_lit T_BY examine_lit { ACT(469) }
    | T_REPLACING T_UNTIL T_FIRST examine_lit T_BY examine_lit { ACT(470) }
    ;

examine_mode
    : T_ALL { ACT(17) }
    | T_LEADING { ACT(17) }
    ;

statement_body
    : T_READY ident { ACT(471) }
    | T_READY T_String_constant { ACT(472) }
    | T_USE T_GLOBAL use_words idents { ACT(473) }
    | T_USE T_GLOBAL use_words T_ON idents { ACT(474) }
    | T_USE T_GLOBAL use_words use_mode { ACT(475) }
    | T_USE T_GLOBAL use_words T_ON use_mode { ACT(476) }
    | T_USE T_GLOBAL T_BEFORE T_REPORTING ident { ACT(477) }
    | T_USE T_FOR T_DEBUGGING debug_targets { ACT(478) }
    | T_USE T_FOR T_DEBUGGING T_ON debug_targets { ACT(479) }
    | T_USE T_DEBUGGING debug_targets { ACT(480) }
    | T_USE T_DEBUGGING T_ON debug_targets { ACT(478) }
    ;

debug_targets
    : debug_target { ACT(25) }
    | debug_targets debug_target { ACT(1) }
    ;

debug_target
    : ident { ACT(481) }
    | T_ALL T_PROCEDURES { ACT(482) }
    | T_ALL ident { ACT(483) }
    | T_ALL T_REFERENCES ident { ACT(484) }
    | T_ALL T_REFERENCES T_OF ident { ACT(485) }
    ;
