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
%expect 5301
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
    | file_control { ACT(25) }
    | env_items file_control { ACT(1) }
    ;

file_control
    : T_Par_h T_FILE_CONTROL T_Period { ACT(27) }
    | T_Par_h T_FILE_CONTROL T_Period select_entries { ACT(28) }
    ;

select_entries
    : select_entry { ACT(25) }
    | select_entries select_entry { ACT(1) }
    ;

select_entry
    : T_SELECT select_head T_Period { ACT(29) }
    | T_SELECT select_head select_items T_Period { ACT(30) }
    ;

select_head
    : T_Symbol { ACT(31) }
    | T_OPTIONAL T_Symbol { ACT(32) }
    ;

select_items
    : select_clause { ACT(25) }
    | select_word { ACT(24) }
    | select_items select_clause { ACT(1) }
    | select_items select_word { ACT(26) }
    ;

select_clause
    : T_ASSIGN assign_names { ACT(33) }
    | T_ASSIGN T_TO assign_names { ACT(34) }
    | T_ORGANIZATION organization { ACT(35) }
    | T_ORGANIZATION T_IS organization { ACT(36) }
    | T_ORGANIZATION T_LINE T_SEQUENTIAL { ACT(37) }
    | T_ORGANIZATION T_IS T_LINE T_SEQUENTIAL { ACT(38) }
    | T_FORMAT word_ref { ACT(39) }
    | T_FORMAT T_IS word_ref { ACT(40) }
    | T_SYMBOLIC T_DESTINATION destination { ACT(41) }
    | T_SYMBOLIC T_DESTINATION T_IS destination { ACT(42) }
    | organization { ACT(43) }
    | T_LINE T_SEQUENTIAL { ACT(44) }
    | T_RESERVE T_Numeric_Constants { ACT(45) }
    | T_RESERVE T_Numeric_Constants T_AREA { ACT(46) }
    | access_words access_mode { ACT(47) }
    | T_RECORD data_ref { ACT(48) }
    | T_RELATIVE data_ref { ACT(49) }
    | T_ALTERNATE data_ref { ACT(50) }
    | T_ALTERNATE data_ref T_DUPLICATES { ACT(51) }
    | T_ALTERNATE data_ref T_WITH T_DUPLICATES { ACT(52) }
    | T_ALTERNATE T_RECORD data_ref { ACT(53) }
    | T_ALTERNATE T_RECORD data_ref T_DUPLICATES { ACT(54) }
    | T_ALTERNATE T_RECORD data_ref T_WITH T_DUPLICATES { ACT(55) }
    | T_RECORD T_KEY data_ref { ACT(56) }
    | T_RELATIVE T_KEY data_ref { ACT(57) }
    | T_ALTERNATE T_KEY data_ref { ACT(53) }
    | T_ALTERNATE T_KEY data_ref T_DUPLICATES { ACT(54) }
    | T_ALTERNATE T_KEY data_ref T_WITH T_DUPLICATES { ACT(55) }
    | T_ALTERNATE T_RECORD T_KEY data_ref { ACT(58) }
    | T_ALTERNATE T_RECORD T_KEY data_ref T_DUPLICATES { ACT(59) }
    | T_ALTERNATE T_RECORD T_KEY data_ref T_WITH T_DUPLICATES { ACT(60) }
    | T_RECORD T_KEY T_IS data_ref { ACT(61) }
    | T_RELATIVE T_KEY T_IS data_ref { ACT(62) }
    | T_ALTERNATE T_KEY T_IS data_ref { ACT(58) }
    | T_ALTERNATE T_KEY T_IS data_ref T_DUPLICATES { ACT(59) }
    | T_ALTERNATE T_KEY T_IS data_ref T_WITH T_DUPLICATES { ACT(60) }
    | T_ALTERNATE T_RECORD T_KEY T_IS data_ref { ACT(63) }
    | T_ALTERNATE T_RECORD T_KEY T_IS data_ref T_DUPLICATES { ACT(64) }
    | T_ALTERNATE T_RECORD T_KEY T_IS data_ref T_WITH T_DUPLICATES { ACT(65) }
    | T_RECORD T_IS data_ref { ACT(56) }
    | T_RELATIVE T_IS data_ref { ACT(57) }
    | T_ALTERNATE T_IS data_ref { ACT(53) }
    | T_ALTERNATE T_IS data_ref T_DUPLICATES { ACT(54) }
    | T_ALTERNATE T_IS data_ref T_WITH T_DUPLICATES { ACT(55) }
    | T_ALTERNATE T_RECORD T_IS data_ref { ACT(58) }
    | T_ALTERNATE T_RECORD T_IS data_ref T_DUPLICATES { ACT(59) }
    | T_ALTERNATE T_RECORD T_IS data_ref T_WITH T_DUPLICATES { ACT(60) }
    | T_STATUS data_ref { ACT(66) }
    | T_STATUS data_ref data_ref { ACT(67) }
    | T_STATUS T_IS data_ref { ACT(68) }
    | T_STATUS T_IS data_ref data_ref { ACT(69) }
    | T_FILE_token T_STATUS data_ref { ACT(68) }
    | T_FILE_token T_STATUS data_ref data_ref { ACT(69) }
    | T_FILE_token T_STATUS T_IS data_ref { ACT(70) }
    | T_FILE_token T_STATUS T_IS data_ref data_ref { ACT(71) }
    | T_RECORD T_DELIMITER T_STANDARD_1 { ACT(72) }
    | T_RECORD T_DELIMITER T_Symbol { ACT(73) }
    | T_PADDING operand { ACT(74) }
    | T_PADDING T_CHARACTER operand { ACT(75) }
    | T_RECORD T_DELIMITER T_IS T_STANDARD_1 { ACT(76) }
    | T_RECORD T_DELIMITER T_IS T_Symbol { ACT(77) }
    | T_PADDING T_IS operand { ACT(75) }
    | T_PADDING T_CHARACTER T_IS operand { ACT(78) }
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
    : T_Symbol { ACT(79) }
    | T_String_constant { ACT(80) }
    ;

destination
    : word_ref { ACT(9) }
    | T_String_constant { ACT(80) }
    ;

access_words
    : T_ACCESS { ACT(81) }
    | T_ACCESS T_MODE { ACT(82) }
    | T_ACCESS T_IS { ACT(82) }
    | T_ACCESS T_MODE T_IS { ACT(83) }
    ;

access_mode
    : T_SEQUENTIAL { ACT(17) }
    | T_RANDOM { ACT(17) }
    | T_DYNAMIC { ACT(17) }
    ;

select_word
    : T_ACCEPT { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADD { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTER { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CALL { ACT(81) }
    | T_CANCEL { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CLOSE { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMPUTE { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTINUE { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DECLARATIVES { ACT(81) }
    | T_DELETE { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISABLE { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DISPLAY { ACT(81) }
    | T_DIVIDE { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_ENABLE { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENTER { ACT(81) }
    | T_ENTRY { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVALUATE { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXAMINE { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXIT { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GENERATE { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GO { ACT(81) }
    | T_GOBACK { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IF { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INITIALIZE { ACT(81) }
    | T_INITIATE { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSPECT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MERGE { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MOVE { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_MULTIPLY { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPEN { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PERFORM { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_PURGE { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_READ { ACT(81) }
    | T_READY { ACT(81) }
    | T_RECEIVE { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELEASE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_RESET { ACT(81) }
    | T_RETURN { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_REWRITE { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SEARCH { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SEND { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SET { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_START { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STOP { ACT(81) }
    | T_STORE { ACT(81) }
    | T_STRING { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUBTRACT { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SUPPRESS { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TERMINATE { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRANSFORM { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNSTRING { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WHEN { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_EXEC { ACT(81) }
    | T_END_EXEC { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    | T_RELATIVE T_KEY { ACT(82) }
    | T_ORGANIZATION T_IS { ACT(82) }
    | T_SYMBOLIC T_DESTINATION { ACT(82) }
    | T_SYMBOLIC T_DESTINATION T_IS { ACT(83) }
    | T_FORMAT T_IS { ACT(82) }
    ;

env_items
    : computer_paragraph { ACT(25) }
    | env_items computer_paragraph { ACT(1) }
    ;

computer_paragraph
    : T_Par_h T_SOURCE_COMPUTER T_Period { ACT(84) }
    | T_Par_h T_SOURCE_COMPUTER T_Period source_words T_Period { ACT(85) }
    ;

source_words
    : T_Symbol { ACT(86) }
    | source_clause { ACT(25) }
    | source_words source_clause { ACT(1) }
    | source_words word { ACT(26) }
    | source_partial { ACT(24) }
    | source_words source_partial { ACT(26) }
    ;

computer_paragraph
    : T_Par_h T_OBJECT_COMPUTER T_Period { ACT(87) }
    | T_Par_h T_OBJECT_COMPUTER T_Period object_words T_Period { ACT(88) }
    ;

object_words
    : T_Symbol { ACT(86) }
    | object_clause { ACT(25) }
    | object_words object_clause { ACT(1) }
    | object_words word { ACT(26) }
    | object_partial { ACT(24) }
    | object_words object_partial { ACT(26) }
    ;

source_clause
    : T_DEBUGGING T_MODE { ACT(89) }
    | T_WITH T_DEBUGGING T_MODE { ACT(90) }
    ;

object_clause
    : T_MEMORY T_Numeric_Constants T_WORDS { ACT(91) }
    | T_MEMORY T_SIZE T_Numeric_Constants T_WORDS { ACT(92) }
    | T_MEMORY T_Numeric_Constants T_CHARACTERS { ACT(93) }
    | T_MEMORY T_SIZE T_Numeric_Constants T_CHARACTERS { ACT(94) }
    | T_MEMORY T_Numeric_Constants T_MODULES { ACT(95) }
    | T_MEMORY T_SIZE T_Numeric_Constants T_MODULES { ACT(96) }
    | T_SEGMENT_LIMIT T_Numeric_Constants { ACT(97) }
    | T_SEGMENT_LIMIT T_IS T_Numeric_Constants { ACT(98) }
    | T_SEQUENCE T_Symbol { ACT(99) }
    | T_SEQUENCE T_IS T_Symbol { ACT(100) }
    | T_SEQUENCE T_NATIVE { ACT(99) }
    | T_SEQUENCE T_IS T_NATIVE { ACT(100) }
    | T_COLLATING T_SEQUENCE T_Symbol { ACT(100) }
    | T_COLLATING T_SEQUENCE T_IS T_Symbol { ACT(101) }
    | T_COLLATING T_SEQUENCE T_NATIVE { ACT(100) }
    | T_COLLATING T_SEQUENCE T_IS T_NATIVE { ACT(101) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_Symbol { ACT(101) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_IS T_Symbol { ACT(102) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_NATIVE { ACT(101) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_IS T_NATIVE { ACT(102) }
    | T_PROGRAM T_SEQUENCE T_Symbol { ACT(100) }
    | T_PROGRAM T_SEQUENCE T_IS T_Symbol { ACT(101) }
    | T_PROGRAM T_SEQUENCE T_NATIVE { ACT(100) }
    | T_PROGRAM T_SEQUENCE T_IS T_NATIVE { ACT(101) }
    ;

env_items
    : io_control { ACT(25) }
    | env_items io_control { ACT(1) }
    ;

io_control
    : T_Par_h T_I_O_CONTROL T_Period { ACT(103) }
    | T_Par_h T_I_O_CONTROL T_Period io_items { ACT(104) }
    ;

io_items
    : io_words T_Period { ACT(105) }
    | io_items io_words T_Period { ACT(106) }
    ;

io_words
    : io_clause { ACT(25) }
    | io_words io_clause { ACT(1) }
    | io_words word { ACT(26) }
    | io_partial { ACT(24) }
    | io_words io_partial { ACT(26) }
    ;

rerun_head
    : T_RERUN T_Symbol { ACT(107) }
    | T_RERUN T_ON T_Symbol { ACT(108) }
    ;

io_clause
    : rerun_head T_EVERY T_REEL T_OF T_Symbol { ACT(109) }
    | rerun_head T_EVERY T_UNIT T_OF T_Symbol { ACT(109) }
    | rerun_head T_EVERY T_END T_REEL T_OF T_Symbol { ACT(110) }
    | rerun_head T_EVERY T_END T_UNIT T_OF T_Symbol { ACT(110) }
    | rerun_head T_EVERY T_END T_OF T_REEL T_OF T_Symbol { ACT(111) }
    | rerun_head T_EVERY T_END T_OF T_UNIT T_OF T_Symbol { ACT(111) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORDS T_OF T_Symbol { ACT(112) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORD T_OF T_Symbol { ACT(112) }
    | rerun_head T_EVERY T_Numeric_Constants T_Symbol { ACT(113) }
    | rerun_head T_EVERY T_Symbol { ACT(114) }
    | T_RERUN T_EVERY T_REEL T_OF T_Symbol { ACT(115) }
    | T_RERUN T_EVERY T_UNIT T_OF T_Symbol { ACT(115) }
    | T_RERUN T_EVERY T_END T_REEL T_OF T_Symbol { ACT(116) }
    | T_RERUN T_EVERY T_END T_UNIT T_OF T_Symbol { ACT(116) }
    | T_RERUN T_EVERY T_END T_OF T_REEL T_OF T_Symbol { ACT(117) }
    | T_RERUN T_EVERY T_END T_OF T_UNIT T_OF T_Symbol { ACT(117) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORDS T_OF T_Symbol { ACT(118) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORD T_OF T_Symbol { ACT(118) }
    | T_RERUN T_EVERY T_Numeric_Constants T_Symbol { ACT(119) }
    | T_RERUN T_EVERY T_Symbol { ACT(120) }
    ;

same_head
    : T_SAME T_FOR { ACT(82) }
    | T_SAME T_AREA { ACT(82) }
    | T_SAME T_AREA T_FOR { ACT(83) }
    | T_SAME T_RECORD { ACT(82) }
    | T_SAME T_RECORD T_FOR { ACT(83) }
    | T_SAME T_RECORD T_AREA { ACT(83) }
    | T_SAME T_RECORD T_AREA T_FOR { ACT(121) }
    | T_SAME T_SORT { ACT(82) }
    | T_SAME T_SORT T_FOR { ACT(83) }
    | T_SAME T_SORT T_AREA { ACT(83) }
    | T_SAME T_SORT T_AREA T_FOR { ACT(121) }
    | T_SAME T_SORT_MERGE { ACT(82) }
    | T_SAME T_SORT_MERGE T_FOR { ACT(83) }
    | T_SAME T_SORT_MERGE T_AREA { ACT(83) }
    | T_SAME T_SORT_MERGE T_AREA T_FOR { ACT(121) }
    ;

io_clause
    : T_SAME idents { ACT(122) }
    | same_head idents { ACT(123) }
    | T_MULTIPLE T_FILE_token tape_entries { ACT(124) }
    | T_MULTIPLE T_FILE_token T_TAPE tape_entries { ACT(125) }
    | T_MULTIPLE T_FILE_token T_CONTAINS tape_entries { ACT(125) }
    | T_MULTIPLE T_FILE_token T_TAPE T_CONTAINS tape_entries { ACT(126) }
    ;

tape_entries
    : tape_entry { ACT(127) }
    | tape_entries tape_entry { ACT(1) }
    ;

tape_entry
    : T_Symbol { ACT(128) }
    | T_Symbol T_POSITION T_Numeric_Constants { ACT(129) }
    ;

apply_files
    : T_Symbol { ACT(130) }
    | apply_files T_Symbol { ACT(131) }
    ;

apply_target
    : apply_files { ACT(9) }
    | T_ON apply_files { ACT(132) }
    ;

io_clause
    : T_APPLY T_WRITE_ONLY apply_target { ACT(133) }
    | T_APPLY T_WRITE_ONLY T_TO T_Symbol apply_target { ACT(134) }
    | T_APPLY T_RECORD_OVERFLOW apply_target { ACT(133) }
    | T_APPLY T_RECORD_OVERFLOW T_TO T_Symbol apply_target { ACT(134) }
    | T_APPLY T_CORE_INDEX apply_target { ACT(133) }
    | T_APPLY T_CORE_INDEX T_TO T_Symbol apply_target { ACT(134) }
    | T_APPLY T_REORG_CRITERIA apply_target { ACT(133) }
    | T_APPLY T_REORG_CRITERIA T_TO T_Symbol apply_target { ACT(134) }
    | T_APPLY T_MULTICON apply_target { ACT(135) }
    | T_APPLY T_SAVED_AREA apply_target { ACT(136) }
    | T_APPLY T_MULTICON { ACT(137) }
    ;

source_partial
    : T_WITH T_DEBUGGING { ACT(82) }
    ;

object_partial
    : T_COLLATING T_SEQUENCE { ACT(82) }
    | T_COLLATING T_SEQUENCE T_IS { ACT(83) }
    | T_MEMORY T_Numeric_Constants { ACT(82) }
    | T_MEMORY T_SIZE { ACT(82) }
    | T_MEMORY T_SIZE T_Numeric_Constants { ACT(83) }
    | T_PROGRAM T_COLLATING { ACT(82) }
    | T_PROGRAM T_COLLATING T_SEQUENCE { ACT(83) }
    | T_PROGRAM T_COLLATING T_SEQUENCE T_IS { ACT(121) }
    | T_PROGRAM T_SEQUENCE { ACT(82) }
    | T_PROGRAM T_SEQUENCE T_IS { ACT(83) }
    | T_SEGMENT_LIMIT T_IS { ACT(82) }
    | T_SEQUENCE T_IS { ACT(82) }
    ;

io_partial
    : T_APPLY T_CORE_INDEX { ACT(82) }
    | T_APPLY T_CORE_INDEX T_TO { ACT(83) }
    | T_APPLY T_CORE_INDEX T_TO T_Symbol { ACT(121) }
    | T_APPLY T_RECORD_OVERFLOW { ACT(82) }
    | T_APPLY T_RECORD_OVERFLOW T_TO { ACT(83) }
    | T_APPLY T_RECORD_OVERFLOW T_TO T_Symbol { ACT(121) }
    | T_APPLY T_REORG_CRITERIA { ACT(82) }
    | T_APPLY T_REORG_CRITERIA T_TO { ACT(83) }
    | T_APPLY T_REORG_CRITERIA T_TO T_Symbol { ACT(121) }
    | T_APPLY T_SAVED_AREA { ACT(82) }
    | T_APPLY T_WRITE_ONLY { ACT(82) }
    | T_APPLY T_WRITE_ONLY T_TO { ACT(83) }
    | T_APPLY T_WRITE_ONLY T_TO T_Symbol { ACT(121) }
    | T_MULTIPLE T_FILE_token { ACT(82) }
    | T_MULTIPLE T_FILE_token T_CONTAINS { ACT(83) }
    | T_MULTIPLE T_FILE_token T_TAPE { ACT(83) }
    | T_MULTIPLE T_FILE_token T_TAPE T_CONTAINS { ACT(121) }
    | T_RERUN T_EVERY { ACT(82) }
    | T_RERUN T_EVERY T_END { ACT(83) }
    | T_RERUN T_EVERY T_END T_OF { ACT(121) }
    | T_RERUN T_EVERY T_END T_OF T_REEL { ACT(138) }
    | T_RERUN T_EVERY T_END T_OF T_REEL T_OF { ACT(139) }
    | T_RERUN T_EVERY T_END T_OF T_UNIT { ACT(138) }
    | T_RERUN T_EVERY T_END T_OF T_UNIT T_OF { ACT(139) }
    | T_RERUN T_EVERY T_END T_REEL { ACT(121) }
    | T_RERUN T_EVERY T_END T_REEL T_OF { ACT(138) }
    | T_RERUN T_EVERY T_END T_UNIT { ACT(121) }
    | T_RERUN T_EVERY T_END T_UNIT T_OF { ACT(138) }
    | T_RERUN T_EVERY T_Numeric_Constants { ACT(83) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORD { ACT(121) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORD T_OF { ACT(138) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORDS { ACT(121) }
    | T_RERUN T_EVERY T_Numeric_Constants T_RECORDS T_OF { ACT(138) }
    | T_RERUN T_EVERY T_REEL { ACT(83) }
    | T_RERUN T_EVERY T_REEL T_OF { ACT(121) }
    | T_RERUN T_EVERY T_UNIT { ACT(83) }
    | T_RERUN T_EVERY T_UNIT T_OF { ACT(121) }
    | rerun_head { ACT(140) }
    | rerun_head T_EVERY { ACT(141) }
    | rerun_head T_EVERY T_END { ACT(142) }
    | rerun_head T_EVERY T_END T_OF { ACT(143) }
    | rerun_head T_EVERY T_END T_OF T_REEL { ACT(144) }
    | rerun_head T_EVERY T_END T_OF T_REEL T_OF { ACT(145) }
    | rerun_head T_EVERY T_END T_OF T_UNIT { ACT(144) }
    | rerun_head T_EVERY T_END T_OF T_UNIT T_OF { ACT(145) }
    | rerun_head T_EVERY T_END T_REEL { ACT(143) }
    | rerun_head T_EVERY T_END T_REEL T_OF { ACT(144) }
    | rerun_head T_EVERY T_END T_UNIT { ACT(143) }
    | rerun_head T_EVERY T_END T_UNIT T_OF { ACT(144) }
    | rerun_head T_EVERY T_Numeric_Constants { ACT(142) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORD { ACT(143) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORD T_OF { ACT(144) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORDS { ACT(143) }
    | rerun_head T_EVERY T_Numeric_Constants T_RECORDS T_OF { ACT(144) }
    | rerun_head T_EVERY T_REEL { ACT(142) }
    | rerun_head T_EVERY T_REEL T_OF { ACT(143) }
    | rerun_head T_EVERY T_UNIT { ACT(142) }
    | rerun_head T_EVERY T_UNIT T_OF { ACT(143) }
    | same_head { ACT(140) }
    ;

words_item
    : T_Sec_h words T_Period { ACT(146) }
    | T_Par_h words T_Period { ACT(146) }
    | T_Par_h T_Period { ACT(82) }
    | T_Period { ACT(81) }
    | error T_Period { ACT(82) }
    ;

env_items
    : special_names { ACT(25) }
    | env_items special_names { ACT(1) }
    ;

special_names
    : special_words T_Period { ACT(147) }
    ;

special_words
    : special_clause { ACT(25) }
    | word { ACT(24) }
    | special_words special_clause { ACT(1) }
    | special_words word { ACT(26) }
    ;

special_clause
    : T_SYMBOLIC T_CONSTANT constant_pairs { ACT(148) }
    | T_CURRENCY T_String_constant { ACT(149) }
    | T_CURRENCY T_IS T_String_constant { ACT(150) }
    | T_CURRENCY T_SIGN T_String_constant { ACT(150) }
    | T_CURRENCY T_SIGN T_IS T_String_constant { ACT(151) }
    | T_DECIMAL_POINT T_COMMA { ACT(152) }
    | T_DECIMAL_POINT T_IS T_COMMA { ACT(153) }
    ;

constant_pairs
    : T_Symbol constant_is constant_value { ACT(154) }
    | constant_pairs T_Symbol constant_is constant_value { ACT(155) }
    ;

constant_is
    :  { ACT(156) }
    | T_IS { ACT(81) }
    ;

constant_value
    : T_Numeric_Constants { ACT(17) }
    | T_String_constant { ACT(17) }
    ;

words
    : word { ACT(140) }
    | words word { ACT(26) }
    ;

word
    : T_ACCEPT { ACT(81) }
    | T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADD { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTER { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CALL { ACT(81) }
    | T_CANCEL { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CLOSE { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMPUTE { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTINUE { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DECLARATIVES { ACT(81) }
    | T_DELETE { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISABLE { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DISPLAY { ACT(81) }
    | T_DIVIDE { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_ENABLE { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENTER { ACT(81) }
    | T_ENTRY { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVALUATE { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXAMINE { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXIT { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GENERATE { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GO { ACT(81) }
    | T_GOBACK { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IF { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INITIALIZE { ACT(81) }
    | T_INITIATE { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSPECT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MERGE { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MOVE { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_MULTIPLY { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPEN { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PERFORM { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_PURGE { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_READ { ACT(81) }
    | T_READY { ACT(81) }
    | T_RECEIVE { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_RELEASE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_RESET { ACT(81) }
    | T_RETURN { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_REWRITE { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SEARCH { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SEND { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SET { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_START { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STOP { ACT(81) }
    | T_STORE { ACT(81) }
    | T_STRING { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUBTRACT { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SUPPRESS { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TERMINATE { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRANSFORM { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNSTRING { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WHEN { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_EXEC { ACT(81) }
    | T_END_EXEC { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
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
    : T_EXEC sql_words T_END_EXEC { ACT(157) }
    | T_EXEC sql_words T_END_EXEC T_Period { ACT(158) }
    | T_EXEC T_END_EXEC { ACT(159) }
    | T_EXEC T_END_EXEC T_Period { ACT(160) }
    ;

sql_statement
    : T_EXEC sql_words T_END_EXEC { ACT(161) }
    | T_EXEC T_END_EXEC { ACT(162) }
    ;

data_division
    : T_Div_h T_DATA T_DIVISION T_Period { ACT(163) }
    | T_Div_h T_DATA T_DIVISION T_Period data_sections { ACT(164) }
    ;

data_sections
    : data_section { ACT(165) }
    | data_sections data_section { ACT(1) }
    ;

data_section
    : T_Sec_h T_FILE_token T_SECTION T_Period { ACT(166) }
    | T_Sec_h T_FILE_token T_SECTION T_Period file_entries { ACT(167) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period { ACT(168) }
    | T_Sec_h T_WORKING_STORAGE T_SECTION T_Period record_entries { ACT(169) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period { ACT(170) }
    | T_Sec_h T_LINKAGE T_SECTION T_Period record_entries { ACT(171) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period { ACT(172) }
    | T_Sec_h T_CONSTANT T_SECTION T_Period record_entries { ACT(173) }
    | T_Sec_h T_SCREEN T_SECTION T_Period { ACT(174) }
    | T_Sec_h T_SCREEN T_SECTION T_Period record_entries { ACT(175) }
    | T_Sec_h T_REPORT T_SECTION T_Period { ACT(176) }
    | T_Sec_h T_REPORT T_SECTION T_Period report_entries { ACT(177) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period { ACT(121) }
    | T_Sec_h T_COMMUNICATION T_SECTION T_Period communication_entries { ACT(178) }
    ;

record_entries
    : record_entry { ACT(179) }
    | record_entries record_entry { ACT(1) }
    | sql_block { ACT(179) }
    | record_entries sql_block { ACT(1) }
    | error T_Period { ACT(180) }
    | record_entries error T_Period { ACT(181) }
    ;

file_entries
    : file_entry { ACT(182) }
    | file_entries file_entry { ACT(1) }
    ;

file_entry
    : file_head { ACT(183) }
    | file_head record_entries { ACT(184) }
    ;

file_head
    : T_FD T_Symbol T_Period { ACT(185) }
    | T_FD T_Symbol fd_words T_Period { ACT(186) }
    | T_SD T_Symbol T_Period { ACT(187) }
    | T_SD T_Symbol words T_Period { ACT(188) }
    ;

fd_words
    : fd_clause { ACT(25) }
    | fd_word { ACT(24) }
    | fd_words fd_clause { ACT(1) }
    | fd_words fd_word { ACT(26) }
    ;

fd_clause
    : T_GLOBAL { ACT(189) }
    | T_EXTERNAL { ACT(190) }
    | T_RECORDING recording_mode { ACT(191) }
    | T_RECORDING T_MODE recording_mode { ACT(192) }
    | T_RECORDING T_MODE T_IS recording_mode { ACT(193) }
    | T_RECORD T_VARYING { ACT(194) }
    | T_RECORD T_IS T_VARYING { ACT(195) }
    ;

recording_mode
    : T_Symbol { ACT(17) }
    ;

fd_word
    : T_RECORDING T_MODE { ACT(82) }
    | T_RECORDING T_MODE T_IS { ACT(83) }
    | T_RECORD T_IS { ACT(82) }
    | T_ACCEPT { ACT(81) }
    | T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADD { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTER { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CALL { ACT(81) }
    | T_CANCEL { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CLOSE { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMPUTE { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTINUE { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DECLARATIVES { ACT(81) }
    | T_DELETE { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISABLE { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DISPLAY { ACT(81) }
    | T_DIVIDE { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_ENABLE { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENTER { ACT(81) }
    | T_ENTRY { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVALUATE { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXAMINE { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXIT { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GENERATE { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GO { ACT(81) }
    | T_GOBACK { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IF { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INITIALIZE { ACT(81) }
    | T_INITIATE { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSPECT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MERGE { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MOVE { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_MULTIPLY { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPEN { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PERFORM { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_PURGE { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_READ { ACT(81) }
    | T_READY { ACT(81) }
    | T_RECEIVE { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_RELEASE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_RESET { ACT(81) }
    | T_RETURN { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_REWRITE { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SEARCH { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SEND { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SET { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_START { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STOP { ACT(81) }
    | T_STORE { ACT(81) }
    | T_STRING { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUBTRACT { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SUPPRESS { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TERMINATE { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRANSFORM { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNSTRING { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WHEN { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_EXEC { ACT(81) }
    | T_END_EXEC { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    ;

report_entries
    : report_entry { ACT(196) }
    | report_entries report_entry { ACT(1) }
    ;

report_entry
    : report_head { ACT(197) }
    | report_head record_entries { ACT(198) }
    ;

report_head
    : T_RD T_Symbol T_Period { ACT(199) }
    | T_RD T_Symbol words T_Period { ACT(200) }
    ;

communication_entries
    : communication_entry { ACT(9) }
    | communication_entries communication_entry { ACT(26) }
    ;

communication_entry
    : T_CD words T_Period { ACT(146) }
    | record_entry { ACT(9) }
    ;

record_entry
    : entry_prefix T_Period { ACT(201) }
    | entry_prefix entry_body T_Period { ACT(202) }
    ;

entry_prefix
    : T_Numeric_Constants { ACT(203) }
    | T_Numeric_Constants entry_neck { ACT(204) }
    | T_Numeric_Constants redefines_clause { ACT(204) }
    | T_Numeric_Constants entry_neck redefines_clause { ACT(205) }
    ;

entry_neck
    : T_Symbol { ACT(206) }
    | T_FILLER { ACT(206) }
    ;

redefines_clause
    : T_REDEFINES data_ref { ACT(207) }
    ;

data_ref
    : T_Identifier_header { ACT(79) }
    ;

entry_body
    : entry_clause { ACT(208) }
    | entry_body entry_clause { ACT(1) }
    | other_clause { ACT(209) }
    | entry_body other_clause { ACT(26) }
    ;

entry_clause
    : T_PICTURE T_Pict_string { ACT(210) }
    | T_PICTURE T_IS T_Pict_string { ACT(211) }
    | usage_word { ACT(212) }
    | T_USAGE usage_word { ACT(213) }
    | T_USAGE T_IS usage_word { ACT(214) }
    | sign_position { ACT(215) }
    | sign_position T_SEPARATE { ACT(216) }
    | T_SIGN sign_position { ACT(217) }
    | T_SIGN sign_position T_SEPARATE { ACT(218) }
    | T_SIGN T_IS sign_position { ACT(219) }
    | T_SIGN T_IS sign_position T_SEPARATE { ACT(220) }
    | T_SYNCHRONIZED { ACT(221) }
    | T_SYNCHRONIZED T_LEFT { ACT(222) }
    | T_SYNCHRONIZED T_RIGHT { ACT(222) }
    | T_JUSTIFIED { ACT(223) }
    | T_JUSTIFIED T_RIGHT { ACT(224) }
    | T_BLANK T_ZERO { ACT(225) }
    | T_BLANK T_WHEN T_ZERO { ACT(226) }
    | T_VALUE value_items { ACT(227) }
    | T_VALUE T_IS value_items { ACT(228) }
    | T_RENAMES data_ref { ACT(229) }
    | T_RENAMES data_ref T_THROUGH data_ref { ACT(230) }
    | T_GLOBAL { ACT(189) }
    | T_EXTERNAL { ACT(190) }
    | T_OCCURS occurs_counts { ACT(231) }
    | T_OCCURS occurs_counts occurs_tailer { ACT(232) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref { ACT(233) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref { ACT(234) }
    | T_OCCURS occurs_counts T_DEPENDING data_ref occurs_tailer { ACT(235) }
    | T_OCCURS occurs_counts T_DEPENDING T_ON data_ref occurs_tailer { ACT(236) }
    | T_Character_type char_type { ACT(237) }
    | T_Character_type T_IS char_type { ACT(238) }
    | T_PRINTING T_POSITION T_Numeric_Constants { ACT(239) }
    | T_PRINTING T_POSITION T_IS T_Numeric_Constants { ACT(240) }
    | T_BASED T_ON word_ref { ACT(241) }
    ;

char_type
    : char_mode { ACT(25) }
    | char_mode word_ref { ACT(242) }
    | char_names { ACT(25) }
    | char_names char_depending { ACT(243) }
    | char_names T_OR char_names { ACT(244) }
    | char_names char_depending T_OR char_names { ACT(245) }
    | char_names T_OR char_names char_depending { ACT(246) }
    | char_names char_depending T_OR char_names char_depending { ACT(247) }
    ;

char_mode
    : T_MODE_1 { ACT(17) }
    | T_MODE_2 { ACT(17) }
    | T_MODE_3 { ACT(17) }
    ;

char_names
    : word_ref { ACT(248) }
    | char_names word_ref { ACT(1) }
    ;

char_depending
    : T_DEPENDING word_ref { ACT(132) }
    | T_DEPENDING T_ON word_ref { ACT(249) }
    ;

word_ref
    : T_Symbol { ACT(79) }
    | T_Identifier_header { ACT(79) }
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
    : value_item { ACT(250) }
    | value_items value_item { ACT(1) }
    ;

value_item
    : literal { ACT(9) }
    | literal T_THROUGH literal { ACT(251) }
    ;

literal
    : T_Numeric_Constants { ACT(252) }
    | T_Symbol { ACT(253) }
    | T_String_constant { ACT(252) }
    | T_Add T_Numeric_Constants { ACT(254) }
    | T_Sub T_Numeric_Constants { ACT(254) }
    | T_ZERO { ACT(255) }
    | T_SPACE { ACT(255) }
    | T_HIGH_VALUE { ACT(255) }
    | T_LOW_VALUE { ACT(255) }
    | T_QUOTE { ACT(255) }
    | T_Figurative_NULL { ACT(255) }
    | T_ALL T_String_constant { ACT(256) }
    | T_ALL T_Numeric_Constants { ACT(256) }
    | T_ALL T_ZERO { ACT(256) }
    | T_ALL T_SPACE { ACT(256) }
    | T_ALL T_HIGH_VALUE { ACT(256) }
    | T_ALL T_LOW_VALUE { ACT(256) }
    | T_ALL T_QUOTE { ACT(256) }
    ;

occurs_counts
    : occurs_count { ACT(25) }
    | occurs_count T_TIMES { ACT(257) }
    | occurs_count T_TO occurs_count { ACT(258) }
    | occurs_count T_TO occurs_count T_TIMES { ACT(259) }
    ;

occurs_count
    : T_Numeric_Constants { ACT(252) }
    | data_ref { ACT(260) }
    ;

occurs_tailer
    : occurs_phrase { ACT(261) }
    | occurs_tailer occurs_phrase { ACT(1) }
    ;

occurs_phrase
    : T_ASCENDING key_is data_names { ACT(262) }
    | T_DESCENDING key_is data_names { ACT(263) }
    | T_INDEXED index_names { ACT(264) }
    | T_INDEXED T_BY index_names { ACT(265) }
    ;

key_is
    :  { ACT(156) }
    | T_KEY { ACT(81) }
    | T_KEY T_IS { ACT(82) }
    | T_IS { ACT(81) }
    ;

data_names
    : data_ref { ACT(248) }
    | data_names data_ref { ACT(1) }
    ;

index_names
    : T_Symbol { ACT(266) }
    | index_names T_Symbol { ACT(267) }
    ;

other_clause
    : other_keyword { ACT(9) }
    | other_clause other_operand { ACT(26) }
    ;

other_keyword
    : T_ACCEPT { ACT(81) }
    | T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADD { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTER { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CALL { ACT(81) }
    | T_CANCEL { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CLOSE { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMPUTE { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTINUE { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DECLARATIVES { ACT(81) }
    | T_DELETE { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISABLE { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DIVIDE { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_ENABLE { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENTER { ACT(81) }
    | T_ENTRY { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVALUATE { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXAMINE { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXIT { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GENERATE { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GO { ACT(81) }
    | T_GOBACK { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IF { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INITIALIZE { ACT(81) }
    | T_INITIATE { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSPECT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MERGE { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MOVE { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_MULTIPLY { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPEN { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PERFORM { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_PURGE { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_READ { ACT(81) }
    | T_READY { ACT(81) }
    | T_RECEIVE { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_RELEASE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_RESET { ACT(81) }
    | T_RETURN { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_REWRITE { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SEARCH { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SEND { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SET { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_START { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STOP { ACT(81) }
    | T_STORE { ACT(81) }
    | T_STRING { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUBTRACT { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SUPPRESS { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TERMINATE { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRANSFORM { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNSTRING { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WHEN { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Condition { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    ;

other_operand
    : T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    ;

procedure_division
    : procedure_head { ACT(268) }
    | procedure_head procedure_body { ACT(269) }
    ;

procedure_head
    : T_Div_h T_PROCEDURE T_DIVISION T_Period { ACT(270) }
    | T_Div_h T_PROCEDURE T_DIVISION T_USING data_names T_Period { ACT(271) }
    | T_Div_h T_PROCEDURE T_DIVISION words T_Period { ACT(272) }
    ;

procedure_body
    : sections { ACT(273) }
    | declaratives_head sections declaratives_end { ACT(274) }
    | declaratives_head sections declaratives_end sections { ACT(275) }
    ;

declaratives_head
    : T_DECLARATIVES T_Period { ACT(276) }
    | T_Par_h T_DECLARATIVES T_Period { ACT(277) }
    ;

declaratives_end
    : T_END T_DECLARATIVES T_Period { ACT(278) }
    ;

sections
    : paragraphs { ACT(279) }
    | section { ACT(25) }
    | sections section { ACT(1) }
    ;

section
    : section_head { ACT(280) }
    | section_head paragraphs { ACT(281) }
    ;

section_head
    : T_Sec_h label_word T_SECTION T_Period { ACT(282) }
    | T_Sec_h label_word T_SECTION T_Numeric_Constants T_Period { ACT(283) }
    ;

label_word
    : T_Symbol { ACT(284) }
    | T_Numeric_Constants { ACT(284) }
    ;

paragraphs
    : lead_paragraph { ACT(285) }
    | paragraph { ACT(285) }
    | paragraphs paragraph { ACT(1) }
    ;

lead_paragraph
    : complete_sentences { ACT(286) }
    ;

paragraph
    : paragraph_head { ACT(286) }
    | paragraph_head complete_sentences { ACT(287) }
    ;

paragraph_head
    : T_Par_h label_word T_Period { ACT(288) }
    ;

complete_sentences
    : complete_sentence { ACT(289) }
    | T_Period { ACT(290) }
    | complete_sentences complete_sentence { ACT(1) }
    | complete_sentences T_Period { ACT(105) }
    ;

complete_sentence
    : statements T_Period { ACT(291) }
    | error T_Period { ACT(82) }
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
    : T_ACCEPT { ACT(292) }
    | T_ADD { ACT(293) }
    | T_ALTER { ACT(294) }
    | T_CALL { ACT(295) }
    | T_CANCEL { ACT(296) }
    | T_CLOSE { ACT(297) }
    | T_COMPUTE { ACT(298) }
    | T_CONTINUE { ACT(299) }
    | T_DELETE { ACT(300) }
    | T_DISABLE { ACT(301) }
    | T_DISPLAY { ACT(302) }
    | T_DIVIDE { ACT(303) }
    | T_ENABLE { ACT(301) }
    | T_ENTER { ACT(304) }
    | T_ENTRY { ACT(305) }
    | T_EVALUATE { ACT(306) }
    | T_EXAMINE { ACT(307) }
    | T_EXIT { ACT(308) }
    | T_GENERATE { ACT(309) }
    | T_GO { ACT(310) }
    | T_GOBACK { ACT(311) }
    | T_IF { ACT(312) }
    | T_INITIALIZE { ACT(313) }
    | T_INITIATE { ACT(314) }
    | T_INSPECT { ACT(315) }
    | T_MERGE { ACT(316) }
    | T_MOVE { ACT(317) }
    | T_MULTIPLY { ACT(318) }
    | T_OPEN { ACT(319) }
    | T_PERFORM { ACT(320) }
    | T_PURGE { ACT(301) }
    | T_READ { ACT(321) }
    | T_READY { ACT(322) }
    | T_RECEIVE { ACT(301) }
    | T_RELEASE { ACT(323) }
    | T_RESET { ACT(301) }
    | T_RETURN { ACT(324) }
    | T_REWRITE { ACT(325) }
    | T_SEARCH { ACT(326) }
    | T_SEND { ACT(301) }
    | T_SET { ACT(327) }
    | T_SORT { ACT(328) }
    | T_START { ACT(329) }
    | T_STOP { ACT(330) }
    | T_STRING { ACT(331) }
    | T_SUBTRACT { ACT(332) }
    | T_SUPPRESS { ACT(333) }
    | T_TERMINATE { ACT(334) }
    | T_TRANSFORM { ACT(335) }
    | T_UNSTRING { ACT(336) }
    | T_USE { ACT(337) }
    | T_WRITE { ACT(338) }
    ;

tail
    : T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STORE { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    | tail tail_word { ACT(26) }
    ;

tail_word
    : T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STORE { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    ;

ident
    : data_ref { ACT(9) }
    | T_InnerFunc_header { ACT(79) }
    | ident parens { ACT(26) }
    ;

parens
    : paren_open T_Rp { ACT(141) }
    | paren_open paren_words T_Rp { ACT(339) }
    ;

paren_open
    : T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    ;

paren_words
    : paren_word { ACT(140) }
    | paren_words paren_word { ACT(26) }
    ;

paren_word
    : parens { ACT(9) }
    | T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STORE { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    ;

constant
    : T_Numeric_Constants { ACT(80) }
    | T_String_constant { ACT(80) }
    | T_Add T_Numeric_Constants { ACT(340) }
    | T_Sub T_Numeric_Constants { ACT(340) }
    | T_ZERO { ACT(341) }
    | T_SPACE { ACT(341) }
    | T_HIGH_VALUE { ACT(341) }
    | T_LOW_VALUE { ACT(341) }
    | T_QUOTE { ACT(341) }
    | T_Figurative_NULL { ACT(341) }
    | T_ALL T_String_constant { ACT(342) }
    | T_ALL T_ZERO { ACT(342) }
    | T_ALL T_SPACE { ACT(342) }
    | T_ALL T_HIGH_VALUE { ACT(342) }
    | T_ALL T_LOW_VALUE { ACT(342) }
    | T_ALL T_QUOTE { ACT(342) }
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
    | T_Numeric_Constants { ACT(343) }
    ;

statement_body
    : T_PERFORM proc_name { ACT(344) }
    | T_PERFORM proc_name T_THROUGH proc_name { ACT(345) }
    | T_PERFORM perform_count T_TIMES { ACT(346) }
    ;

perform_count
    : data_ref { ACT(140) }
    | T_Numeric_Constants { ACT(81) }
    ;

statement_body
    : T_GO T_TO proc_name { ACT(347) }
    | T_GO proc_name { ACT(348) }
    | T_GO T_TO proc_name T_DEPENDING ident { ACT(349) }
    | T_GO T_TO proc_name T_DEPENDING T_ON ident { ACT(350) }
    | T_GO T_TO proc_names T_DEPENDING ident { ACT(351) }
    | T_GO T_TO proc_names T_DEPENDING T_ON ident { ACT(352) }
    | T_GO proc_name T_DEPENDING ident { ACT(353) }
    | T_GO proc_name T_DEPENDING T_ON ident { ACT(354) }
    | T_GO proc_names T_DEPENDING ident { ACT(355) }
    | T_GO proc_names T_DEPENDING T_ON ident { ACT(356) }
    ;

proc_names
    : proc_name proc_name { ACT(242) }
    | proc_names proc_name { ACT(1) }
    ;

statement_body
    : T_CALL operand { ACT(357) }
    | T_CALL operand T_USING using_list { ACT(358) }
    ;

using_list
    : operand { ACT(25) }
    | using_word { ACT(24) }
    | using_list operand { ACT(1) }
    | using_list using_word { ACT(26) }
    ;

using_word
    : T_BY { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_VALUE { ACT(81) }
    ;

statement_body
    : T_MOVE operand T_TO idents { ACT(359) }
    | T_MOVE T_CORRESPONDING ident T_TO idents { ACT(360) }
    | T_IF condition { ACT(361) }
    ;

condition
    : T_BeginTop cond_items T_EndTop { ACT(362) }
    | T_BeginTop T_EndTop { ACT(363) }
    | T_Condition { ACT(364) }
    ;

cond_items
    : data_ref { ACT(25) }
    | cond_items data_ref { ACT(1) }
    | T_BeginTop cond_items T_EndTop { ACT(365) }
    | cond_items T_BeginTop cond_items T_EndTop { ACT(366) }
    | plain_word { ACT(24) }
    | cond_items plain_word { ACT(26) }
    ;

plain_word
    : T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STORE { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    ;

operands
    : operand { ACT(25) }
    | operands operand { ACT(1) }
    ;

receivers
    : operand { ACT(25) }
    | receivers operand { ACT(1) }
    | receivers T_ROUNDED { ACT(105) }
    ;

statement_body
    : T_ADD operands T_TO receivers { ACT(367) }
    | T_ADD operands T_TO receivers T_GIVING receivers { ACT(368) }
    | T_SUBTRACT operands T_FROM receivers { ACT(369) }
    | T_SUBTRACT operands T_FROM receivers T_GIVING receivers { ACT(370) }
    | T_MULTIPLY operands T_BY receivers { ACT(371) }
    | T_MULTIPLY operands T_BY receivers T_GIVING receivers { ACT(372) }
    | T_DIVIDE operands T_INTO receivers { ACT(373) }
    | T_DIVIDE operands T_INTO receivers T_GIVING receivers { ACT(374) }
    | T_ADD operands T_GIVING receivers { ACT(375) }
    | T_DIVIDE operands T_BY receivers T_GIVING receivers { ACT(374) }
    | T_COMPUTE receivers T_EQ expression { ACT(376) }
    ;

expression
    : data_ref { ACT(25) }
    | expression data_ref { ACT(1) }
    | plain_word { ACT(24) }
    | expression plain_word { ACT(26) }
    | T_BeginTop { ACT(377) }
    | expression T_BeginTop { ACT(105) }
    | T_EndTop { ACT(377) }
    | expression T_EndTop { ACT(105) }
    ;

statement_body
    : T_DISPLAY operands { ACT(378) }
    | T_ACCEPT ident { ACT(379) }
    | T_PERFORM proc_name perform_loop { ACT(380) }
    | T_PERFORM proc_name T_THROUGH proc_name perform_loop { ACT(381) }
    | T_PERFORM perform_loop { ACT(382) }
    ;

perform_loop
    : T_UNTIL condition { ACT(383) }
    | test_phrase T_UNTIL condition { ACT(384) }
    | T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(385) }
    | test_phrase T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition { ACT(386) }
    ;

test_phrase
    : T_WITH T_TEST T_BEFORE { ACT(83) }
    | T_WITH T_TEST T_AFTER { ACT(83) }
    | T_TEST T_BEFORE { ACT(82) }
    | T_TEST T_AFTER { ACT(82) }
    ;

statement_body
    : T_READ ident { ACT(387) }
    | T_READ ident read_words { ACT(388) }
    | T_READ ident T_INTO ident { ACT(389) }
    | T_READ ident read_words T_INTO ident { ACT(390) }
    | T_WRITE ident { ACT(391) }
    | T_WRITE ident T_FROM ident { ACT(392) }
    | T_INITIALIZE idents { ACT(393) }
    | T_OPEN open_clauses { ACT(394) }
    | T_SORT sort_items { ACT(395) }
    | T_MERGE sort_items { ACT(396) }
    ;

open_clauses
    : open_clause { ACT(25) }
    | open_clauses open_clause { ACT(1) }
    ;

open_clause
    : T_INPUT open_files { ACT(397) }
    | T_OUTPUT open_files { ACT(398) }
    | T_I_O open_files { ACT(399) }
    | T_EXTEND open_files { ACT(400) }
    ;

open_files
    : word_ref { ACT(401) }
    | open_files word_ref { ACT(402) }
    | open_files open_word { ACT(26) }
    ;

open_word
    : T_WITH { ACT(81) }
    | T_NO { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_LOCK { ACT(81) }
    ;

sort_items
    : sort_files { ACT(25) }
    | sort_word { ACT(24) }
    | sort_items sort_files { ACT(1) }
    | sort_items sort_word { ACT(26) }
    ;

sort_files
    : T_USING file_refs { ACT(403) }
    | T_GIVING file_refs { ACT(404) }
    ;

file_refs
    : word_ref { ACT(25) }
    | file_refs word_ref { ACT(1) }
    ;

sort_word
    : T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GET { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STORE { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_Start_for { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Identifier_header { ACT(81) }
    | T_Condition { ACT(81) }
    | T_InnerFunc_header { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    ;

sort_items
    : sort_keys { ACT(25) }
    | sort_items sort_keys { ACT(1) }
    | sort_procedure { ACT(25) }
    | sort_items sort_procedure { ACT(1) }
    ;

sort_keys
    : sort_order key_is idents { ACT(405) }
    ;

sort_order
    : T_ASCENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    ;

sort_procedure
    : T_INPUT T_PROCEDURE proc_name { ACT(406) }
    | T_INPUT T_PROCEDURE T_IS proc_name { ACT(407) }
    | T_INPUT T_PROCEDURE proc_name T_THROUGH proc_name { ACT(408) }
    | T_INPUT T_PROCEDURE T_IS proc_name T_THROUGH proc_name { ACT(409) }
    | T_OUTPUT T_PROCEDURE proc_name { ACT(410) }
    | T_OUTPUT T_PROCEDURE T_IS proc_name { ACT(411) }
    | T_OUTPUT T_PROCEDURE proc_name T_THROUGH proc_name { ACT(412) }
    | T_OUTPUT T_PROCEDURE T_IS proc_name T_THROUGH proc_name { ACT(413) }
    ;

read_words
    : read_word { ACT(140) }
    | read_words read_word { ACT(26) }
    ;

read_word
    : T_NEXT { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_PRIOR { ACT(81) }
    ;

statement_body
    : T_ENTRY T_String_constant { ACT(414) }
    | T_ENTRY T_String_constant T_USING using_list { ACT(415) }
    | T_CLOSE close_files { ACT(416) }
    ;

close_files
    : word_ref { ACT(417) }
    | close_files word_ref { ACT(418) }
    | close_files close_word { ACT(26) }
    ;

close_word
    : T_REEL { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_FOR { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_WITH { ACT(81) }
    | T_NO { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_LOCK { ACT(81) }
    ;

statement_body
    : T_SET set_items { ACT(419) }
    ;

set_items
    : set_item { ACT(420) }
    | set_items set_item { ACT(421) }
    ;

set_item
    : idents T_TO operand { ACT(422) }
    | idents T_TO set_state { ACT(423) }
    | idents set_step T_BY operand { ACT(424) }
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
    : T_STRING string_groups T_INTO ident { ACT(425) }
    | T_STRING string_groups T_INTO ident T_POINTER ident { ACT(426) }
    | T_STRING string_groups T_INTO ident T_WITH T_POINTER ident { ACT(427) }
    ;

string_groups
    : operands T_DELIMITED string_delimiter { ACT(428) }
    | operands T_DELIMITED T_BY string_delimiter { ACT(429) }
    | string_groups operands T_DELIMITED string_delimiter { ACT(430) }
    | string_groups operands T_DELIMITED T_BY string_delimiter { ACT(431) }
    ;

string_delimiter
    : operand { ACT(432) }
    | T_SIZE { ACT(433) }
    ;

statement_body
    : T_UNSTRING ident T_INTO unstring_targets { ACT(434) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets { ACT(435) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_pointer { ACT(436) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_pointer { ACT(437) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_tally { ACT(436) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_tally { ACT(437) }
    | T_UNSTRING ident T_INTO unstring_targets unstring_pointer unstring_tally { ACT(438) }
    | T_UNSTRING ident unstring_delimiters T_INTO unstring_targets unstring_pointer unstring_tally { ACT(439) }
    ;

unstring_delimiters
    : T_DELIMITED unstring_delimiter { ACT(440) }
    | T_DELIMITED T_BY unstring_delimiter { ACT(441) }
    | unstring_delimiters T_OR unstring_delimiter { ACT(442) }
    ;

unstring_delimiter
    : operand { ACT(9) }
    | T_ALL ident { ACT(132) }
    ;

unstring_targets
    : unstring_target { ACT(25) }
    | unstring_targets unstring_target { ACT(1) }
    ;

unstring_target
    : ident { ACT(443) }
    | ident unstring_phrases { ACT(444) }
    ;

unstring_phrases
    : unstring_phrase { ACT(25) }
    | unstring_phrases unstring_phrase { ACT(1) }
    ;

unstring_phrase
    : T_DELIMITER ident { ACT(445) }
    | T_DELIMITER T_IN ident { ACT(446) }
    | T_COUNT ident { ACT(447) }
    | T_COUNT T_IN ident { ACT(448) }
    ;

unstring_pointer
    : T_POINTER ident { ACT(449) }
    | T_WITH T_POINTER ident { ACT(450) }
    ;

unstring_tally
    : T_TALLYING ident { ACT(451) }
    | T_TALLYING T_IN ident { ACT(452) }
    ;

statement_body
    : T_INSPECT ident { ACT(453) }
    | T_INSPECT ident inspect_tallying { ACT(454) }
    | T_INSPECT ident inspect_change { ACT(455) }
    | T_INSPECT ident inspect_tallying inspect_change { ACT(456) }
    ;

inspect_tallying
    : T_TALLYING { ACT(457) }
    | T_TALLYING inspect_items { ACT(458) }
    ;

inspect_change
    : T_REPLACING { ACT(459) }
    | T_REPLACING inspect_items { ACT(460) }
    | T_CONVERTING { ACT(461) }
    | T_CONVERTING inspect_items { ACT(462) }
    | inspect_change change_word { ACT(26) }
    | inspect_change change_word inspect_items { ACT(463) }
    ;

change_word
    : T_TALLYING { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_CONVERTING { ACT(81) }
    ;

inspect_items
    : inspect_item { ACT(420) }
    | inspect_items inspect_item { ACT(421) }
    ;

inspect_item
    : ident T_FOR { ACT(464) }
    | ident { ACT(465) }
    | constant { ACT(465) }
    | T_FOR { ACT(377) }
    | T_CHARACTERS { ACT(377) }
    | T_ALL { ACT(377) }
    | T_LEADING { ACT(377) }
    | T_FIRST { ACT(377) }
    | T_BEFORE { ACT(377) }
    | T_AFTER { ACT(377) }
    | T_INITIAL { ACT(377) }
    | T_BY { ACT(377) }
    | T_TO { ACT(377) }
    ;

statement_body
    : T_SEARCH ident { ACT(466) }
    | T_SEARCH T_ALL ident { ACT(467) }
    | T_SEARCH ident T_VARYING ident { ACT(468) }
    | T_EVALUATE cond_items { ACT(469) }
    ;

statement
    : when_phrase { ACT(9) }
    ;

when_phrase
    : T_WHEN { ACT(470) }
    | T_WHEN cond_items { ACT(471) }
    ;

statement_body
    : T_ALTER alter_pairs { ACT(472) }
    ;

alter_pairs
    : proc_name T_TO proc_name { ACT(473) }
    | proc_name T_TO T_PROCEED T_TO proc_name { ACT(474) }
    | alter_pairs proc_name T_TO proc_name { ACT(475) }
    | alter_pairs proc_name T_TO T_PROCEED T_TO proc_name { ACT(476) }
    ;

statement_body
    : T_CANCEL operands { ACT(477) }
    | T_DELETE ident { ACT(478) }
    | T_REWRITE ident { ACT(479) }
    | T_REWRITE ident T_FROM ident { ACT(480) }
    | T_RELEASE ident { ACT(481) }
    | T_RELEASE ident T_FROM ident { ACT(482) }
    | T_RETURN ident { ACT(483) }
    | T_RETURN ident T_RECORD { ACT(484) }
    | T_RETURN ident T_INTO ident { ACT(485) }
    | T_RETURN ident T_RECORD T_INTO ident { ACT(486) }
    | T_START ident { ACT(487) }
    | T_START ident start_key { ACT(488) }
    ;

start_key
    : T_Start_for start_words ident { ACT(489) }
    ;

start_words
    : start_word { ACT(140) }
    | start_words start_word { ACT(26) }
    ;

start_word
    : T_ACCESS { ACT(81) }
    | T_ACTUAL { ACT(81) }
    | T_ADVANCING { ACT(81) }
    | T_AFTER { ACT(81) }
    | T_ALL { ACT(81) }
    | T_ALPHABET { ACT(81) }
    | T_ALPHABETIC { ACT(81) }
    | T_ALPHABETIC_LOWER { ACT(81) }
    | T_ALPHABETIC_UPPER { ACT(81) }
    | T_ALPHANUMERIC { ACT(81) }
    | T_ALPHANUMERIC_EDIT { ACT(81) }
    | T_ALSO { ACT(81) }
    | T_ALTERNATE { ACT(81) }
    | T_AND { ACT(81) }
    | T_ANY { ACT(81) }
    | T_APPLY { ACT(81) }
    | T_AREA { ACT(81) }
    | T_ASCENDING { ACT(81) }
    | T_ASSIGN { ACT(81) }
    | T_AT { ACT(81) }
    | T_AUTHOR { ACT(81) }
    | T_BEFORE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_BINARY { ACT(81) }
    | T_BIT { ACT(81) }
    | T_BLANK { ACT(81) }
    | T_BLOCK { ACT(81) }
    | T_BOOLEAN { ACT(81) }
    | T_BOTTOM { ACT(81) }
    | T_BY { ACT(81) }
    | T_CD { ACT(81) }
    | T_CF { ACT(81) }
    | T_CH { ACT(81) }
    | T_CHARACTER { ACT(81) }
    | T_CHARACTERS { ACT(81) }
    | T_CLASS { ACT(81) }
    | T_CODE { ACT(81) }
    | T_CODE_SET { ACT(81) }
    | T_COLLATING { ACT(81) }
    | T_COLUMN { ACT(81) }
    | T_COMMA { ACT(81) }
    | T_COMMON { ACT(81) }
    | T_COMMUNICATION { ACT(81) }
    | T_COMP { ACT(81) }
    | T_COMP_1 { ACT(81) }
    | T_COMP_2 { ACT(81) }
    | T_COMP_3 { ACT(81) }
    | T_COMP_4 { ACT(81) }
    | T_COMP_5 { ACT(81) }
    | T_CONFIGURATION { ACT(81) }
    | T_CONNECT { ACT(81) }
    | T_CONSTANT { ACT(81) }
    | T_CONTAINS { ACT(81) }
    | T_CONTENT { ACT(81) }
    | T_CONTROL { ACT(81) }
    | T_CONVERTING { ACT(81) }
    | T_CORE_INDEX { ACT(81) }
    | T_CORRESPONDING { ACT(81) }
    | T_COUNT { ACT(81) }
    | T_CRP { ACT(81) }
    | T_CURRENCY { ACT(81) }
    | T_CURRENT { ACT(81) }
    | T_DATA { ACT(81) }
    | T_DATE { ACT(81) }
    | T_DATE_COMPILED { ACT(81) }
    | T_DATE_WRITTEN { ACT(81) }
    | T_DAY { ACT(81) }
    | T_DAY_OF_WEEK { ACT(81) }
    | T_DBCS { ACT(81) }
    | T_DB_EXCEPTION { ACT(81) }
    | T_DE { ACT(81) }
    | T_DEAD_LOCK { ACT(81) }
    | T_DEBUGGING { ACT(81) }
    | T_DECIMAL_POINT { ACT(81) }
    | T_DELIMITED { ACT(81) }
    | T_DELIMITER { ACT(81) }
    | T_DEPENDING { ACT(81) }
    | T_DESCENDING { ACT(81) }
    | T_DESTINATION { ACT(81) }
    | T_DESTINATION_1 { ACT(81) }
    | T_DESTINATION_2 { ACT(81) }
    | T_DESTINATION_3 { ACT(81) }
    | T_DETAIL { ACT(81) }
    | T_DISCONNECT { ACT(81) }
    | T_DISP { ACT(81) }
    | T_DIVISION { ACT(81) }
    | T_DOWN { ACT(81) }
    | T_DUPLICATE { ACT(81) }
    | T_DUPLICATES { ACT(81) }
    | T_DYNAMIC { ACT(81) }
    | T_EGCS { ACT(81) }
    | T_EGI { ACT(81) }
    | T_ELSE { ACT(81) }
    | T_EMI { ACT(81) }
    | T_END { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_END_ADD { ACT(81) }
    | T_END_CALL { ACT(81) }
    | T_END_COMPUTE { ACT(81) }
    | T_END_DELETE { ACT(81) }
    | T_END_DIVIDE { ACT(81) }
    | T_END_EVALUATE { ACT(81) }
    | T_END_IF { ACT(81) }
    | T_END_MULTIPLY { ACT(81) }
    | T_END_PERFORM { ACT(81) }
    | T_END_PROGRAM { ACT(81) }
    | T_END_READ { ACT(81) }
    | T_END_RECEIVE { ACT(81) }
    | T_END_RETURN { ACT(81) }
    | T_END_REWRITE { ACT(81) }
    | T_END_SEARCH { ACT(81) }
    | T_END_START { ACT(81) }
    | T_END_STRING { ACT(81) }
    | T_END_SUBTRACT { ACT(81) }
    | T_END_UNSTRING { ACT(81) }
    | T_END_WRITE { ACT(81) }
    | T_ENVIRONMENT { ACT(81) }
    | T_EOP { ACT(81) }
    | T_ERASE { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_ESI { ACT(81) }
    | T_EVERY { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_EXOR { ACT(81) }
    | T_EXTEND { ACT(81) }
    | T_EXTERNAL { ACT(81) }
    | T_FALSE { ACT(81) }
    | T_FD { ACT(81) }
    | T_FILE_CONTROL { ACT(81) }
    | T_FILLER { ACT(81) }
    | T_FINAL { ACT(81) }
    | T_FIND { ACT(81) }
    | T_FINISH { ACT(81) }
    | T_FIRST { ACT(81) }
    | T_FOOTING { ACT(81) }
    | T_FOR { ACT(81) }
    | T_FORMAT { ACT(81) }
    | T_FORMATTED { ACT(81) }
    | T_FROM { ACT(81) }
    | T_FUNCTION { ACT(81) }
    | T_GET { ACT(81) }
    | T_GIVING { ACT(81) }
    | T_GLOBAL { ACT(81) }
    | T_GROBAL { ACT(81) }
    | T_GROUP { ACT(81) }
    | T_HEADING { ACT(81) }
    | T_IDENTIFICATION { ACT(81) }
    | T_IN { ACT(81) }
    | T_INDEX { ACT(81) }
    | T_INDEXED { ACT(81) }
    | T_INDICATE { ACT(81) }
    | T_INITIAL { ACT(81) }
    | T_INPUT { ACT(81) }
    | T_INPUT_OUTPUT { ACT(81) }
    | T_INSTALLATION { ACT(81) }
    | T_INTO { ACT(81) }
    | T_INVALID { ACT(81) }
    | T_IS { ACT(81) }
    | T_I_O { ACT(81) }
    | T_I_O_CONTROL { ACT(81) }
    | T_JUSTIFIED { ACT(81) }
    | T_KANJI { ACT(81) }
    | T_KEY { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_LAST { ACT(81) }
    | T_LEADING { ACT(81) }
    | T_LEAVE { ACT(81) }
    | T_LEFT { ACT(81) }
    | T_LENGTH { ACT(81) }
    | T_LIMIT { ACT(81) }
    | T_LINAGE { ACT(81) }
    | T_LINE { ACT(81) }
    | T_LINKAGE { ACT(81) }
    | T_LOCK { ACT(81) }
    | T_MEMORY { ACT(81) }
    | T_MESSAGE { ACT(81) }
    | T_MODE { ACT(81) }
    | T_MODE_1 { ACT(81) }
    | T_MODE_2 { ACT(81) }
    | T_MODE_3 { ACT(81) }
    | T_MODIFY { ACT(81) }
    | T_MODULES { ACT(81) }
    | T_MULTICON { ACT(81) }
    | T_MULTIPLE { ACT(81) }
    | T_NATIONAL { ACT(81) }
    | T_NATIONAL_EDITED { ACT(81) }
    | T_NATIVE { ACT(81) }
    | T_NEGATIVE { ACT(81) }
    | T_NEXT { ACT(81) }
    | T_NO { ACT(81) }
    | T_NOMINAL { ACT(81) }
    | T_NOT { ACT(81) }
    | T_NOTE { ACT(81) }
    | T_NUMBER { ACT(81) }
    | T_NUMERIC { ACT(81) }
    | T_NUMERIC_EDITED { ACT(81) }
    | T_OBJECT_COMPUTER { ACT(81) }
    | T_OCCURS { ACT(81) }
    | T_OF { ACT(81) }
    | T_OFF { ACT(81) }
    | T_OMITTED { ACT(81) }
    | T_ON { ACT(81) }
    | T_OPTIONAL { ACT(81) }
    | T_OR { ACT(81) }
    | T_ORDER { ACT(81) }
    | T_ORGANIZATION { ACT(81) }
    | T_OUTPUT { ACT(81) }
    | T_OVERFLOW { ACT(81) }
    | T_OWNER { ACT(81) }
    | T_PACKED_DECIMAL { ACT(81) }
    | T_PAGE { ACT(81) }
    | T_PASSWORD { ACT(81) }
    | T_PF { ACT(81) }
    | T_PH { ACT(81) }
    | T_PICTURE { ACT(81) }
    | T_PLUS { ACT(81) }
    | T_POINTER { ACT(81) }
    | T_POSITION { ACT(81) }
    | T_POSITIONING { ACT(81) }
    | T_POSITIVE { ACT(81) }
    | T_PRINTING { ACT(81) }
    | T_PRIOR { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    | T_PROCEED { ACT(81) }
    | T_PROCESSING { ACT(81) }
    | T_PROGRAM { ACT(81) }
    | T_PROGRAM_ID { ACT(81) }
    | T_QUEUE { ACT(81) }
    | T_RANDOM { ACT(81) }
    | T_RANGE { ACT(81) }
    | T_RD { ACT(81) }
    | T_RECORD { ACT(81) }
    | T_RECORDING { ACT(81) }
    | T_RECORD_OVERFLOW { ACT(81) }
    | T_REDEFINES { ACT(81) }
    | T_REEL { ACT(81) }
    | T_REFERENCE { ACT(81) }
    | T_REFERENCES { ACT(81) }
    | T_RELATIVE { ACT(81) }
    | T_REMAINDER { ACT(81) }
    | T_REMOVAL { ACT(81) }
    | T_RENAMES { ACT(81) }
    | T_REORG_CRITERIA { ACT(81) }
    | T_REPLACING { ACT(81) }
    | T_REPORT { ACT(81) }
    | T_REPORTING { ACT(81) }
    | T_REREAD { ACT(81) }
    | T_RERUN { ACT(81) }
    | T_RESERVE { ACT(81) }
    | T_REVERSED { ACT(81) }
    | T_REWIND { ACT(81) }
    | T_RF { ACT(81) }
    | T_RH { ACT(81) }
    | T_RIGHT { ACT(81) }
    | T_ROUNDED { ACT(81) }
    | T_RUN { ACT(81) }
    | T_SAME { ACT(81) }
    | T_SAVED_AREA { ACT(81) }
    | T_SD { ACT(81) }
    | T_SECTION { ACT(81) }
    | T_SECURITY { ACT(81) }
    | T_SEGMENT { ACT(81) }
    | T_SEGMENT_LIMIT { ACT(81) }
    | T_SELECT { ACT(81) }
    | T_SELECTED { ACT(81) }
    | T_SELECTIVE { ACT(81) }
    | T_SENTENCE { ACT(81) }
    | T_SEPARATE { ACT(81) }
    | T_SEQUENCE { ACT(81) }
    | T_SEQUENTIAL { ACT(81) }
    | T_SESSION { ACT(81) }
    | T_SIGN { ACT(81) }
    | T_SIZE { ACT(81) }
    | T_SORT_MERGE { ACT(81) }
    | T_SOURCE { ACT(81) }
    | T_SOURCE_COMPUTER { ACT(81) }
    | T_SPECIAL_NAMES { ACT(81) }
    | T_STANDARD { ACT(81) }
    | T_STATUS { ACT(81) }
    | T_STORE { ACT(81) }
    | T_SUB_QUEUE_1 { ACT(81) }
    | T_SUB_QUEUE_2 { ACT(81) }
    | T_SUB_QUEUE_3 { ACT(81) }
    | T_SUBRANGE { ACT(81) }
    | T_SUBSCHEMA_NAME { ACT(81) }
    | T_SUM { ACT(81) }
    | T_SYMBOLIC { ACT(81) }
    | T_SYNCHRONIZED { ACT(81) }
    | T_TABLE { ACT(81) }
    | T_TALLYING { ACT(81) }
    | T_TAPE { ACT(81) }
    | T_TERMINAL { ACT(81) }
    | T_TEST { ACT(81) }
    | T_TEXT { ACT(81) }
    | T_THEN { ACT(81) }
    | T_THROUGH { ACT(81) }
    | T_TIME { ACT(81) }
    | T_TIMES { ACT(81) }
    | T_TO { ACT(81) }
    | T_TOP { ACT(81) }
    | T_TOTALED { ACT(81) }
    | T_TOTALING { ACT(81) }
    | T_TRAILING { ACT(81) }
    | T_TRANSACTION { ACT(81) }
    | T_TRUE { ACT(81) }
    | T_TYPE { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_UNLOCK { ACT(81) }
    | T_UNTIL { ACT(81) }
    | T_UP { ACT(81) }
    | T_UPON { ACT(81) }
    | T_USAGE { ACT(81) }
    | T_USING { ACT(81) }
    | T_VALUE { ACT(81) }
    | T_VARYING { ACT(81) }
    | T_WITH { ACT(81) }
    | T_WITHIN { ACT(81) }
    | T_WORDS { ACT(81) }
    | T_WORKING_STORAGE { ACT(81) }
    | T_WRITE_ONLY { ACT(81) }
    | T_ZERO { ACT(81) }
    | T_SPACE { ACT(81) }
    | T_HIGH_VALUE { ACT(81) }
    | T_LOW_VALUE { ACT(81) }
    | T_THAN { ACT(81) }
    | T_ANGLE { ACT(81) }
    | T_AUTOMATIC { ACT(81) }
    | T_BASED { ACT(81) }
    | T_BASED_STORAGE { ACT(81) }
    | T_CPI { ACT(81) }
    | T_DEGREES { ACT(81) }
    | T_EXCLUSIVE { ACT(81) }
    | T_FONT { ACT(81) }
    | T_FORM { ACT(81) }
    | T_MANUAL { ACT(81) }
    | T_MOCS { ACT(81) }
    | T_PADDING { ACT(81) }
    | T_PITCH { ACT(81) }
    | T_POINT { ACT(81) }
    | T_SCREEN { ACT(81) }
    | T_SOCS { ACT(81) }
    | T_STANDARD_1 { ACT(81) }
    | T_TRACK_LIMIT { ACT(81) }
    | T_TRACK { ACT(81) }
    | T_OTHER { ACT(81) }
    | T_QUOTE { ACT(81) }
    | T_RECORDS { ACT(81) }
    | T_STANDARD_2 { ACT(81) }
    | T_REMARKS { ACT(81) }
    | T_Figurative_NULL { ACT(81) }
    | T_AUTO { ACT(81) }
    | T_BACKGROUND_COLOR { ACT(81) }
    | T_BELL { ACT(81) }
    | T_BLINK { ACT(81) }
    | T_CRT { ACT(81) }
    | T_CURSOR { ACT(81) }
    | T_END_ACCEPT { ACT(81) }
    | T_END_DISPLAY { ACT(81) }
    | T_EOL { ACT(81) }
    | T_EOS { ACT(81) }
    | T_FOREGROUND_COLOR { ACT(81) }
    | T_FULL { ACT(81) }
    | T_HIGHLIGHT { ACT(81) }
    | T_LOWLIGHT { ACT(81) }
    | T_REQUIRED { ACT(81) }
    | T_REVERSE_VIDEO { ACT(81) }
    | T_SECURE { ACT(81) }
    | T_UNDERLINE { ACT(81) }
    | T_DCSQL { ACT(81) }
    | T_INCLUDE { ACT(81) }
    | T_SQL { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_Numeric_Constants { ACT(81) }
    | T_String_constant { ACT(81) }
    | T_Sql_stmt_string { ACT(81) }
    | T_NOT_GT { ACT(81) }
    | T_NOT_LT { ACT(81) }
    | T_NOT_EQ { ACT(81) }
    | T_EQ { ACT(81) }
    | T_GT { ACT(81) }
    | T_G_EQ { ACT(81) }
    | T_LT { ACT(81) }
    | T_L_EQ { ACT(81) }
    | T_NOT_POSITIVE { ACT(81) }
    | T_NOT_NEGATIVE { ACT(81) }
    | T_NOT_ZERO { ACT(81) }
    | T_NOT_NUMERIC { ACT(81) }
    | T_NOT_ALPHABETIC { ACT(81) }
    | T_NOT_ALPHABETIC_LO { ACT(81) }
    | T_NOT_ALPHABETIC_UP { ACT(81) }
    | T_NOT_BOOLEAN { ACT(81) }
    | T_NOT_KANJI { ACT(81) }
    | T_NOT_DBCS { ACT(81) }
    | T_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_ON_SIZE_ERROR { ACT(81) }
    | T_NOT_OVERFLOW { ACT(81) }
    | T_NOT_EXCEPTION { ACT(81) }
    | T_NOT_INVALID { ACT(81) }
    | T_NOT_END { ACT(81) }
    | T_NOT_EOP { ACT(81) }
    | T_Add { ACT(81) }
    | T_Sub { ACT(81) }
    | T_Mul { ACT(81) }
    | T_Div { ACT(81) }
    | T_Exp { ACT(81) }
    | T_Lp { ACT(81) }
    | T_ArrLp { ACT(81) }
    | T_RefLp { ACT(81) }
    | T_Rp { ACT(81) }
    | T_Symbol { ACT(81) }
    | T_Pict_string { ACT(81) }
    | T_Comment_term { ACT(81) }
    | T_Collon { ACT(81) }
    | T_Begin_e { ACT(81) }
    | T_End_e { ACT(81) }
    | T_Character_type { ACT(81) }
    | T_Arw { ACT(81) }
    | T_BeginId { ACT(81) }
    | T_EndId { ACT(81) }
    | T_BeginCond { ACT(81) }
    | T_EndCond { ACT(81) }
    | T_BeginNumeric { ACT(81) }
    | T_EndNumeric { ACT(81) }
    | T_BeginTop { ACT(81) }
    | T_EndTop { ACT(81) }
    | T_FileTop { ACT(81) }
    | T_Condition { ACT(81) }
    | T_ABSOLUTE { ACT(81) }
    | T_ADA { ACT(81) }
    | T_ALLOCATE { ACT(81) }
    | T_AS { ACT(81) }
    | T_ASC { ACT(81) }
    | T_ASSERTION { ACT(81) }
    | T_AUTHORIZATION { ACT(81) }
    | T_AVG { ACT(81) }
    | T_BEGIN { ACT(81) }
    | T_BETWEEN { ACT(81) }
    | T_C { ACT(81) }
    | T_CASCADE { ACT(81) }
    | T_CASE { ACT(81) }
    | T_CAST { ACT(81) }
    | T_S_CHAR { ACT(81) }
    | T_CHECK { ACT(81) }
    | T_COALESCE { ACT(81) }
    | T_COBOL { ACT(81) }
    | T_COLUMN_NAME { ACT(81) }
    | T_COLUMN_NUMBER { ACT(81) }
    | T_COMMAND_FUNCTION { ACT(81) }
    | T_COMMIT { ACT(81) }
    | T_COMPLETION { ACT(81) }
    | T_CONSISTENCY { ACT(81) }
    | T_CONSTRAINT { ACT(81) }
    | T_CONSTRAINT_NAME { ACT(81) }
    | T_CONSTRAINT_SCHEMA { ACT(81) }
    | T_CONSTRAINTS { ACT(81) }
    | T_CREATE { ACT(81) }
    | T_CURRENT_UTC { ACT(81) }
    | T_CURSOR_NAME { ACT(81) }
    | T_DATETIME { ACT(81) }
    | T_DEALLOCATE { ACT(81) }
    | T_DEC { ACT(81) }
    | T_DECIMAL { ACT(81) }
    | T_DECLARE { ACT(81) }
    | T_DEFAULT { ACT(81) }
    | T_DESC { ACT(81) }
    | T_DESCRIBE { ACT(81) }
    | T_DESCRIPTOR { ACT(81) }
    | T_DISPLACEMENT { ACT(81) }
    | T_DISTINCT { ACT(81) }
    | T_DOMAIN { ACT(81) }
    | T_DOUBLE { ACT(81) }
    | T_DROP { ACT(81) }
    | T_DYNAMIC_FUNCTION { ACT(81) }
    | T_S_END_EXEC { ACT(81) }
    | T_ESCAPE { ACT(81) }
    | T_EXCEPT { ACT(81) }
    | T_S_EXEC { ACT(81) }
    | T_EXECUTE { ACT(81) }
    | T_EXISTS { ACT(81) }
    | T_EXTRACT { ACT(81) }
    | T_FETCH { ACT(81) }
    | T_FLOAT { ACT(81) }
    | T_FOREIGN { ACT(81) }
    | T_FORTRAN { ACT(81) }
    | T_FOUND { ACT(81) }
    | T_FRACTION { ACT(81) }
    | T_GOTO { ACT(81) }
    | T_GRANT { ACT(81) }
    | T_HAVING { ACT(81) }
    | T_HOUR { ACT(81) }
    | T_IMMEDIATE { ACT(81) }
    | T_INDICATOR { ACT(81) }
    | T_INNER { ACT(81) }
    | T_INSERT { ACT(81) }
    | T_S_INT { ACT(81) }
    | T_INTEGER { ACT(81) }
    | T_INTERSECT { ACT(81) }
    | T_INTERVAL { ACT(81) }
    | T_JOIN { ACT(81) }
    | T_LANGUAGE { ACT(81) }
    | T_LEVEL { ACT(81) }
    | T_LIKE { ACT(81) }
    | T_LOCAL { ACT(81) }
    | T_MATCH { ACT(81) }
    | T_MAX { ACT(81) }
    | T_MIN { ACT(81) }
    | T_MINUTE { ACT(81) }
    | T_MODULE { ACT(81) }
    | T_MONTH { ACT(81) }
    | T_N { ACT(81) }
    | T_NATURAL { ACT(81) }
    | T_NCHAR { ACT(81) }
    | T_S_NONE { ACT(81) }
    | T_S_NULL { ACT(81) }
    | T_NULLIF { ACT(81) }
    | T_OCCURRENCE_NUMBER { ACT(81) }
    | T_OCCURRENCE_ORDER { ACT(81) }
    | T_ONLY { ACT(81) }
    | T_OPTION { ACT(81) }
    | T_OUTER { ACT(81) }
    | T_OVERLAPS { ACT(81) }
    | T_PARTIAL { ACT(81) }
    | T_PASCAL { ACT(81) }
    | T_PLI { ACT(81) }
    | T_PRECISION { ACT(81) }
    | T_PREPARE { ACT(81) }
    | T_PRESERVE { ACT(81) }
    | T_PRIMARY { ACT(81) }
    | T_PRIVILEGES { ACT(81) }
    | T_PUBLIC { ACT(81) }
    | T_REAL { ACT(81) }
    | T_RETURNED_SQLSTATE { ACT(81) }
    | T_REVOKE { ACT(81) }
    | T_ROLLBACK { ACT(81) }
    | T_ROWS { ACT(81) }
    | T_SCHEMA { ACT(81) }
    | T_SCHEMA_NAME { ACT(81) }
    | T_SCROLL { ACT(81) }
    | T_SECOND { ACT(81) }
    | T_SENSITIVE { ACT(81) }
    | T_SMALLINT { ACT(81) }
    | T_SOME { ACT(81) }
    | T_S_SQL { ACT(81) }
    | T_SQLCODE { ACT(81) }
    | T_SQLD { ACT(81) }
    | T_SQLDATA { ACT(81) }
    | T_SQLDESCRIPTOR { ACT(81) }
    | T_SQLDIAGNOSTICS { ACT(81) }
    | T_SQLERROR { ACT(81) }
    | T_SQLIND { ACT(81) }
    | T_SQLLEN { ACT(81) }
    | T_SQLNAME { ACT(81) }
    | T_SQLNULLABLE { ACT(81) }
    | T_SQLPRECISION { ACT(81) }
    | T_SQLSCALE { ACT(81) }
    | T_SQLSTATE { ACT(81) }
    | T_SQLTYPE { ACT(81) }
    | T_SUBSTRING { ACT(81) }
    | T_SYSTEM { ACT(81) }
    | T_TABLE_NAME { ACT(81) }
    | T_TEMPORARY { ACT(81) }
    | T_TIMESTAMP { ACT(81) }
    | T_UNION { ACT(81) }
    | T_UNIQUE { ACT(81) }
    | T_UPDATE { ACT(81) }
    | T_USER { ACT(81) }
    | T_VALUES { ACT(81) }
    | T_VARCHAR { ACT(81) }
    | T_VIEW { ACT(81) }
    | T_WHENEVER { ACT(81) }
    | T_WHERE { ACT(81) }
    | T_WORK { ACT(81) }
    | T_YEAR { ACT(81) }
    | T_ZONE { ACT(81) }
    | T_Comma { ACT(81) }
    | T_Question { ACT(81) }
    | T_CONNECTION { ACT(81) }
    ;

statement_body
    : T_GENERATE ident { ACT(490) }
    | T_INITIATE idents { ACT(491) }
    | T_TERMINATE idents { ACT(492) }
    | T_TRANSFORM ident T_CHARACTERS T_FROM operand T_TO operand { ACT(493) }
    | T_USE use_words idents { ACT(494) }
    | T_USE use_words T_ON idents { ACT(495) }
    | T_USE use_words use_mode { ACT(496) }
    | T_USE use_words T_ON use_mode { ACT(497) }
    | T_USE T_BEFORE T_REPORTING ident { ACT(498) }
    ;

use_words
    : T_AFTER { ACT(81) }
    | use_words use_word { ACT(26) }
    ;

use_word
    : T_STANDARD { ACT(81) }
    | T_ERROR { ACT(81) }
    | T_EXCEPTION { ACT(81) }
    | T_PROCEDURE { ACT(81) }
    | T_BEGINNING { ACT(81) }
    | T_ENDING { ACT(81) }
    | T_FILE_token { ACT(81) }
    | T_REEL { ACT(81) }
    | T_UNIT { ACT(81) }
    | T_LABEL { ACT(81) }
    | T_PROCEDURES { ACT(81) }
    ;

use_mode
    : T_INPUT { ACT(17) }
    | T_OUTPUT { ACT(17) }
    | T_I_O { ACT(17) }
    | T_EXTEND { ACT(17) }
    ;

examine_lit
    : T_Numeric_Constants { ACT(80) }
    | T_String_constant { ACT(80) }
    | T_ZERO { ACT(341) }
    | T_SPACE { ACT(341) }
    | T_HIGH_VALUE { ACT(341) }
    | T_LOW_VALUE { ACT(341) }
    | T_QUOTE { ACT(341) }
    ;

statement_body
    : T_EXAMINE ident examine_tally { ACT(499) }
    | T_EXAMINE ident examine_tally_replacing { ACT(500) }
    | T_EXAMINE ident examine_replace { ACT(500) }
    ;

examine_tally
    : T_TALLYING examine_mode examine_lit { ACT(501) }
    | T_TALLYING T_UNTIL T_FIRST examine_lit { ACT(502) }
    ;

examine_tally_replacing
    : T_TALLYING examine_mode examine_lit examine_by { ACT(503) }
    | T_TALLYING T_UNTIL T_FIRST examine_lit examine_by { ACT(504) }
    ;

examine_by
    : T_REPLACING T_BY examine_lit { ACT(505) }
    ;

examine_replace
    : T_REPLACING examine_mode examine_lit T_BY examine_lit { ACT(506) }
    | T_REPLACING T_FIRST examine_lit T_BY examine_lit { ACT(507) }
    | T_REPLACING T_UNTIL T_FIRST examine_lit T_BY examine_lit { ACT(508) }
    ;

examine_mode
    : T_ALL { ACT(17) }
    | T_LEADING { ACT(17) }
    ;

statement_body
    : T_READY ident { ACT(509) }
    | T_READY T_String_constant { ACT(510) }
    | T_USE T_GLOBAL use_words idents { ACT(511) }
    | T_USE T_GLOBAL use_words T_ON idents { ACT(512) }
    | T_USE T_GLOBAL use_words use_mode { ACT(513) }
    | T_USE T_GLOBAL use_words T_ON use_mode { ACT(514) }
    | T_USE T_GLOBAL T_BEFORE T_REPORTING ident { ACT(515) }
    | T_USE T_FOR T_DEBUGGING debug_targets { ACT(516) }
    | T_USE T_FOR T_DEBUGGING T_ON debug_targets { ACT(517) }
    | T_USE T_DEBUGGING debug_targets { ACT(518) }
    | T_USE T_DEBUGGING T_ON debug_targets { ACT(516) }
    ;

debug_targets
    : debug_target { ACT(25) }
    | debug_targets debug_target { ACT(1) }
    ;

debug_target
    : ident { ACT(519) }
    | T_ALL T_PROCEDURES { ACT(520) }
    | T_ALL ident { ACT(521) }
    | T_ALL T_REFERENCES ident { ACT(522) }
    | T_ALL T_REFERENCES T_OF ident { ACT(523) }
    ;
