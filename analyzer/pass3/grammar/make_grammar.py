#!/usr/bin/env python3
"""Writes cobol3.y and actions.def, the grammar of the tree-building pass.

Run it after changing the rules below; the two files it writes are kept in
the repository. Terminals carry the keyword ids of the tree's vocabulary
(tree/vocabulary_names.inc); every rule names the tree-building action of
its row in actions.def (see tree/actions.cpp for the action language).
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
NAMES = os.path.join(HERE, '..', 'tree', 'vocabulary_names.inc')

kw = {}
text = open(NAMES).read()
block = text[text.index('kKeywordIdNames'):]
for i, m in enumerate(re.finditer(r'"TokenId_([^"]*)"', block)):
    kw[257 + i] = m.group(1)
terminals = {'T_' + n: i for i, n in kw.items()}

# Tokens that open or close the units of a program: never part of a run of
# words.
STRUCTURAL = {'T_Period', 'T_Div_h', 'T_Sec_h', 'T_Par_h', 'T_E_OF_PROG'}
GWORDS = [t for t in sorted(terminals, key=terminals.get) if t not in STRUCTURAL]
# The reserved words that can stand for a name (a mnemonic name, the option
# of a subschema): every word but names, literals, figurative constants, the
# alphabet keywords, IS, ON and OFF.
OTHER_WORDS = [t for t in GWORDS if t not in (
    'T_Symbol', 'T_Numeric_Constants', 'T_String_constant', 'T_ZERO', 'T_SPACE', 'T_HIGH_VALUE',
    'T_LOW_VALUE', 'T_QUOTE', 'T_STANDARD_1', 'T_STANDARD_2', 'T_NATIVE', 'T_IS', 'T_ON',
    'T_OFF')]
# Inside EXEC ... END-EXEC a period is an SQL word (a qualified name).
SQLWORDS = [t for t in GWORDS if t != 'T_END_EXEC'] + ['T_Period']

R = []  # (lhs, rhs list, kind)


def rule(lhs, *alts):
    for rhs, kind in alts:
        R.append((lhs, rhs.split(), kind))


# ---- programs ----
rule('top', ('programs', None))
rule('programs', ('program', 'new508:1'), ('programs program', 'add1:2'))
rule('program',
     ('id_division', 'new1:1 %prec LOW'),
     ('id_division program_body', 'new1:1,2 %prec LOW'),
     ('id_division end_program', 'new1:1,2'),
     ('id_division program_body end_program', 'new1:1,2,3'))
rule('end_program',
     ('T_E_OF_PROG T_Period', 'new3:'),
     ('T_E_OF_PROG T_Symbol', 'new3:[441:2]'),
     ('T_E_OF_PROG T_Symbol T_Period', 'new3:[441:2]'),
     ('T_E_OF_PROG T_String_constant T_Period', 'new3:[441:2]'))
rule('program_body', ('division', 'new2:1'), ('program_body division', 'add1:2'))
rule('division', ('environment_division', 'up1'), ('data_division', 'up1'),
     ('procedure_division', 'up1'), ('program', 'new451:1'))

# ---- identification division ----
# The header's nodes gather in a holder whose children move into the
# identification division: the PROGRAM-ID paragraph, then its attributes.
rule('id_division',
     ('T_Div_h T_IDENTIFICATION T_DIVISION T_Period id_header', 'new4:5*'),
     ('T_Div_h T_IDENTIFICATION T_DIVISION T_Period id_header id_paragraphs', 'new4:5*,6'))
rule('id_header',
     ('T_Par_h T_PROGRAM_ID T_Period program_name T_Period', 'new448:[5:4]'),
     ('T_Par_h T_PROGRAM_ID T_Period program_name program_attributes T_Period', 'new448:[5:4],5'),
     ('T_PROGRAM_ID T_Period program_name T_Period', 'new448:[5:3]'),
     ('T_PROGRAM_ID T_Period program_name program_attributes T_Period', 'new448:[5:3],4'))
rule('program_name', ('T_Symbol', 'leaf1'), ('T_String_constant', 'leaf1'))
rule('program_attributes', ('program_attribute', 'new6:1'),
     ('program_attributes program_attribute', 'add1:2'))
rule('program_attribute', ('T_IS', 'leaf1'), ('T_COMMON', 'leaf1'), ('T_INITIAL', 'leaf1'),
     ('T_PROGRAM', 'leaf1'))
rule('id_paragraphs', ('id_paragraph', 'new7:1'), ('id_paragraphs id_paragraph', 'add1:2'))
rule('id_paragraph',
     ('T_Par_h comment_keyword T_Period', 'new8:2'),
     ('T_Par_h comment_keyword T_Period T_Comment_term', 'new8:2,4'))
rule('comment_keyword', *[(t, 'leaf1') for t in
                          ('T_AUTHOR', 'T_INSTALLATION', 'T_DATE_WRITTEN', 'T_DATE_COMPILED',
                           'T_SECURITY', 'T_REMARKS')])

# ---- environment division ----
# The CONFIGURATION and INPUT-OUTPUT sections hold the paragraphs that
# follow them (items before the first section header stand in the division
# itself). SOURCE-COMPUTER, OBJECT-COMPUTER, SPECIAL-NAMES, FILE-CONTROL
# with its entries and I-O-CONTROL are structured; other paragraphs and
# words are read and not kept.
rule('environment_division',
     ('T_Div_h T_ENVIRONMENT T_DIVISION T_Period', 'new9:'),
     ('T_Div_h T_ENVIRONMENT T_DIVISION T_Period env_items', 'new9:5*'),
     ('T_Div_h T_ENVIRONMENT T_DIVISION T_Period env_sections', 'new9:5*'),
     ('T_Div_h T_ENVIRONMENT T_DIVISION T_Period env_items env_sections', 'new9:5*,6*'))
rule('env_sections', ('env_section', 'up1'), ('env_sections env_section', 'add1:2*'))
for words, node in (('T_CONFIGURATION', 11), ('T_INPUT_OUTPUT', 50)):
    rule('env_section',
         ('T_Sec_h %s T_SECTION T_Period' % words, 'new448:[%d:]' % node),
         ('T_Sec_h %s T_SECTION T_Period env_items' % words, 'new448:[%d:5*]' % node))
rule('env_section', ('T_Sec_h words T_Period', 'new448:'), ('T_Sec_h words T_Period env_items', 'up4'))
rule('env_items', ('words_item', 'new448:'), ('select_entry', 'new448:1'),
     ('env_items words_item', 'up1'), ('env_items select_entry', 'add1:2'))
# FILE-CONTROL holds the SELECT entries that follow it.
rule('env_items', ('file_control', 'new448:1'), ('env_items file_control', 'add1:2'))
rule('file_control',
     ('T_Par_h T_FILE_CONTROL T_Period', 'new52:'),
     ('T_Par_h T_FILE_CONTROL T_Period select_entries', 'new52:4*'))
rule('select_entries', ('select_entry', 'new448:1'), ('select_entries select_entry', 'add1:2'))
rule('select_entry',
     ('T_SELECT select_head T_Period', 'new53:[56:2*]'),
     ('T_SELECT select_head select_items T_Period', 'new53:[56:2*,3*]'))
rule('select_head', ('T_Symbol', 'new448:[54:1]'), ('T_OPTIONAL T_Symbol', 'new448:[54:2]'))
rule('select_items', ('select_clause', 'new448:1'), ('select_word', 'new448:'),
     ('select_items select_clause', 'add1:2'), ('select_items select_word', 'up1'))
rule('select_clause',
     ('T_ASSIGN assign_names', 'new55:[448:2*]'),
     ('T_ASSIGN T_TO assign_names', 'new55:[448:3*]'),
     ('T_ORGANIZATION organization', 'new58:2'),
     ('T_ORGANIZATION T_IS organization', 'new58:3'),
     ('T_ORGANIZATION T_LINE T_SEQUENTIAL', 'new58:2'),
     ('T_ORGANIZATION T_IS T_LINE T_SEQUENTIAL', 'new58:3'),
     ('T_FORMAT word_ref', 'new64:2'),
     ('T_FORMAT T_IS word_ref', 'new64:3'),
     ('T_SYMBOLIC T_DESTINATION destination', 'new66:[448:3]'),
     ('T_SYMBOLIC T_DESTINATION T_IS destination', 'new66:[448:4]'))
rule('select_clause', ('organization', 'new58:1'), ('T_LINE T_SEQUENTIAL', 'new58:1'))
# RESERVE, ACCESS MODE, the keys (RECORD, ALTERNATE, RELATIVE, ACTUAL and
# NOMINAL), FILE STATUS, PASSWORD, RECORD DELIMITER and PADDING CHARACTER:
# the count, the access mode, the key, status and password items (data
# references), DUPLICATES, the delimiter and the padding character.
rule('select_clause',
     ('T_RESERVE T_Numeric_Constants', 'new57:[434:2]'),
     ('T_RESERVE T_Numeric_Constants T_AREA', 'new57:[434:2]'),
     ('access_words access_mode', 'new60:2'))
for key in ('', 'T_KEY ', 'T_KEY T_IS ', 'T_IS '):
    at = 2 + len(key.split())
    rule('select_clause',
         ('T_RECORD %sdata_ref' % key, 'new63:%d' % at),
         ('T_RELATIVE %sdata_ref' % key, 'new59:%d' % at),
         ('T_ACTUAL %sdata_ref' % key, 'new76:%d' % at),
         ('T_NOMINAL %sdata_ref' % key, 'new656:%d' % at))
    for alternate in ('T_ALTERNATE ', 'T_ALTERNATE T_RECORD '):
        n = at + len(alternate.split()) - 1
        rule('select_clause',
             ('%s%sdata_ref' % (alternate, key), 'new62:%d' % n),
             ('%s%sdata_ref T_DUPLICATES' % (alternate, key), 'new62:%d,%d' % (n, n + 1)),
             ('%s%sdata_ref T_WITH T_DUPLICATES' % (alternate, key), 'new62:%d,%d' % (n, n + 2)))
for status in ('T_STATUS ', 'T_FILE_token T_STATUS '):
    for is_ in ('', 'T_IS '):
        at = 1 + len((status + is_).split())
        rule('select_clause',
             (status + is_ + 'data_ref', 'new61:%d' % at),
             (status + is_ + 'data_ref data_ref', 'new61:%d,%d' % (at, at + 1)))
for is_ in ('', 'T_IS '):
    rule('select_clause', ('T_PASSWORD %sdata_ref' % is_, 'new75:%d' % (2 + len(is_.split()))))
    at = 3 + len(is_.split())
    rule('select_clause',
         ('T_RECORD T_DELIMITER %sT_STANDARD_1' % is_, 'new63:%d' % at),
         ('T_RECORD T_DELIMITER %sT_Symbol' % is_, 'new63:2,[438:%d]' % at))
    for character in ('', 'T_CHARACTER '):
        at = 2 + len((character + is_).split())
        rule('select_clause', ('T_PADDING %s%soperand' % (character, is_), 'new469:1,%d' % at))
# LOCK MODE [IS] MANUAL | AUTOMATIC | EXCLUSIVE [WITH LOCK ON [MULTIPLE]
# RECORD(S)] keeps LOCK and the mode; TRACK-LIMIT [IS] n [TRACKS] keeps
# TRACK-LIMIT and the number.
for is_ in ('', 'T_IS '):
    at = 3 + len(is_.split())
    rule('select_clause',
         ('T_LOCK T_MODE %slock_kind' % is_, 'new466:1,%d' % at),
         ('T_LOCK T_MODE %slock_kind T_WITH T_LOCK T_ON lock_records' % is_, 'new466:1,%d' % at))
    at = 2 + len(is_.split())
    rule('select_clause',
         ('T_TRACK_LIMIT %sT_Numeric_Constants' % is_, 'new468:1,%d' % at),
         ('T_TRACK_LIMIT %sT_Numeric_Constants T_TRACK' % is_, 'new468:1,%d' % at))
rule('lock_kind', ('T_MANUAL', 'leaf1'), ('T_AUTOMATIC', 'leaf1'), ('T_EXCLUSIVE', 'leaf1'))
rule('lock_records', *[(words, 'new0:') for words in ('T_RECORD', 'T_RECORDS', 'T_MULTIPLE T_RECORD',
                                                      'T_MULTIPLE T_RECORDS')])
# The clauses of a transaction file: a keyword or two, [IS], then a name or
# a nonnumeric literal; DESTINATION[-1 | -2 | -3] also keeps its keyword.
for words, node in (('T_GROUP', 65), ('T_PROCESSING T_MODE', 68), ('T_SELECTED T_FUNCTION', 69),
                    ('T_UNIT T_CONTROL', 70), ('T_MESSAGE T_MODE', 71), ('T_END T_KEY', 72),
                    ('T_SESSION T_CONTROL', 73), ('T_PROCESSING T_CONTROL', 74)):
    for is_ in ('', ' T_IS'):
        rule('select_clause', ('%s%s destination' % (words, is_),
                               'new%d:%d' % (node, 1 + len((words + is_).split()))))
for words in ('T_DESTINATION', 'T_DESTINATION_1', 'T_DESTINATION_2', 'T_DESTINATION_3'):
    rule('select_clause', ('%s destination' % words, 'new67:1,2'),
         ('%s T_IS destination' % words, 'new67:1,3'))
rule('organization', ('T_SEQUENTIAL', 'leaf1'), ('T_RELATIVE', 'leaf1'), ('T_INDEXED', 'leaf1'))
rule('assign_names', ('assign_name', 'new448:1'), ('assign_names assign_name', 'add1:2'))
rule('assign_name', ('T_Symbol', 'new432:[433:1]'), ('T_String_constant', 'new434:1'))
rule('destination', ('word_ref', 'up1'), ('T_String_constant', 'new434:1'))
rule('access_words', ('T_ACCESS', 'new0:'), ('T_ACCESS T_MODE', 'new0:'), ('T_ACCESS T_IS', 'new0:'),
     ('T_ACCESS T_MODE T_IS', 'new0:'))
rule('access_mode', ('T_SEQUENTIAL', 'leaf1'), ('T_RANDOM', 'leaf1'), ('T_DYNAMIC', 'leaf1'))
# Words of an entry outside the clauses above (an organization written
# without ORGANIZATION is a clause); ORGANIZATION IS with a word
# of its own is read as words too.
ORGANIZATION_WORDS = ('T_SEQUENTIAL', 'T_RELATIVE', 'T_INDEXED', 'T_LINE', 'T_ACCESS')
# The words that open LOCK MODE, TRACK-LIMIT and the transaction-file
# clauses, and the TRACKS after the limit, stand nowhere else in an entry
# that pass 2 writes: they are no words of their own.
CLAUSE_ONLY_WORDS = ('T_LOCK', 'T_TRACK_LIMIT', 'T_TRACK', 'T_GROUP', 'T_DESTINATION',
                     'T_DESTINATION_1', 'T_DESTINATION_2', 'T_DESTINATION_3', 'T_PROCESSING',
                     'T_SELECTED', 'T_UNIT', 'T_MESSAGE', 'T_END', 'T_SESSION')
rule('select_word', *[(t, 'new0:') for t in GWORDS
                      if t not in ORGANIZATION_WORDS + CLAUSE_ONLY_WORDS],
     ('T_RELATIVE T_KEY', 'new0:'),
     ('T_ORGANIZATION T_IS', 'new0:'),
     ('T_SYMBOLIC T_DESTINATION', 'new0:'), ('T_SYMBOLIC T_DESTINATION T_IS', 'new0:'),
     ('T_FORMAT T_IS', 'new0:'))
# SOURCE-COMPUTER and OBJECT-COMPUTER: the computer name (the first word of
# the paragraph's body when it is a name) and the clauses WITH DEBUGGING
# MODE, MEMORY SIZE, SEGMENT-LIMIT and PROGRAM COLLATING SEQUENCE; other
# words are dropped.
rule('env_items', ('computer_paragraph', 'new448:1'), ('env_items computer_paragraph', 'add1:2'))
for head, node, body in (('T_SOURCE_COMPUTER', 14, 'source_words'),
                         ('T_OBJECT_COMPUTER', 16, 'object_words')):
    h = 'T_Par_h %s T_Period' % head
    rule('computer_paragraph', (h, 'new%d:' % node), (h + ' %s T_Period' % body, 'new%d:4*' % node))
    rule(body, ('T_Symbol', 'new448:[438:1]'), (body[:-6] + '_clause', 'new448:1'),
         ('%s %s_clause' % (body, body[:-6]), 'add1:2'), ('%s word' % body, 'up1'),
         (body[:-6] + '_partial', 'new448:'), ('%s %s_partial' % (body, body[:-6]), 'up1'))
rule('source_clause', ('T_DEBUGGING T_MODE', 'new15:'), ('T_WITH T_DEBUGGING T_MODE', 'new15:'))
for unit, node in (('T_WORDS', 19), ('T_CHARACTERS', 20), ('T_MODULES', 21)):
    rule('object_clause',
         ('T_MEMORY T_Numeric_Constants ' + unit, 'new18:[%d:[434:2]]' % node),
         ('T_MEMORY T_SIZE T_Numeric_Constants ' + unit, 'new18:[%d:[434:3]]' % node))
rule('object_clause',
     ('T_SEGMENT_LIMIT T_Numeric_Constants', 'new22:[434:2]'),
     ('T_SEGMENT_LIMIT T_IS T_Numeric_Constants', 'new22:[434:3]'))
for words in ('T_SEQUENCE', 'T_COLLATING T_SEQUENCE', 'T_PROGRAM T_COLLATING T_SEQUENCE',
              'T_PROGRAM T_SEQUENCE'):
    n = len(words.split())
    for alphabet in ('T_Symbol', 'T_NATIVE'):
        rule('object_clause',
             ('%s %s' % (words, alphabet), 'new23:[438:%d]' % (n + 1)),
             ('%s T_IS %s' % (words, alphabet), 'new23:[438:%d]' % (n + 2)))
# I-O-CONTROL: its clause items (up to the next paragraph or section) form
# one description: RERUN with the name it writes to, the count of records
# and the file; SAME [RECORD | SORT | SORT-MERGE] AREA with its files;
# MULTIPLE FILE TAPE with each file and its POSITION; the APPLY clauses with
# their keyword, files and name. Other words are dropped.
rule('env_items', ('io_control', 'new448:1'), ('env_items io_control', 'add1:2'))
rule('io_control',
     ('T_Par_h T_I_O_CONTROL T_Period', 'new77:'),
     ('T_Par_h T_I_O_CONTROL T_Period io_items', 'new77:[78:[146:]],[79:4*]'))
rule('io_items', ('io_words T_Period', 'up1'), ('io_items io_words T_Period', 'add1:2*'))
rule('io_words', ('io_clause', 'new448:1'), ('io_words io_clause', 'add1:2'), ('io_words word', 'up1'),
     ('io_partial', 'new448:'), ('io_words io_partial', 'up1'))
# RERUN [ON name] EVERY ...: the name (when written), the count and the file.
rule('rerun_head', ('T_RERUN T_Symbol', 'leaf2'), ('T_RERUN T_ON T_Symbol', 'leaf3'))
for head, name in (('rerun_head', '1,'), ('T_RERUN', '')):
    for every in ('T_REEL', 'T_UNIT', 'T_END T_REEL', 'T_END T_UNIT', 'T_END T_OF T_REEL',
                  'T_END T_OF T_UNIT'):
        rule('io_clause', ('%s T_EVERY %s T_OF T_Symbol' % (head, every),
                           'new80:%s%d' % (name, 4 + len(every.split()))))
    for records in ('T_RECORDS', 'T_RECORD'):
        rule('io_clause', ('%s T_EVERY T_Numeric_Constants %s T_OF T_Symbol' % (head, records),
                           'new80:%s[434:3],6' % name))
    rule('io_clause',
         ('%s T_EVERY T_Numeric_Constants T_Symbol' % head, 'new80:%s[434:3]' % name),
         ('%s T_EVERY T_Symbol' % head, 'new80:%s3' % name))
for kind in ('', ' T_RECORD', ' T_SORT', ' T_SORT_MERGE'):
    for area in ('', ' T_AREA'):
        rule('same_head', *[('T_SAME' + kind + area + for_, 'new0:') for for_ in ('', ' T_FOR')
                             if kind + area + for_])
rule('io_clause', ('T_SAME idents', 'new81:2'), ('same_head idents', 'new81:2'))
rule('io_clause',
     ('T_MULTIPLE T_FILE_token tape_entries', 'new82:3'),
     ('T_MULTIPLE T_FILE_token T_TAPE tape_entries', 'new82:4'),
     ('T_MULTIPLE T_FILE_token T_CONTAINS tape_entries', 'new82:4'),
     ('T_MULTIPLE T_FILE_token T_TAPE T_CONTAINS tape_entries', 'new82:5'))
rule('tape_entries', ('tape_entry', 'new83:1'), ('tape_entries tape_entry', 'add1:2'))
rule('tape_entry', ('T_Symbol', 'new84:1'),
     ('T_Symbol T_POSITION T_Numeric_Constants', 'new84:1,[434:3]'))
rule('apply_files', ('T_Symbol', 'new438:1'), ('apply_files T_Symbol', 'add1:2'))
rule('apply_target', ('apply_files', 'up1'), ('T_ON apply_files', 'up2'))
for keyword in ('T_WRITE_ONLY', 'T_RECORD_OVERFLOW', 'T_CORE_INDEX', 'T_REORG_CRITERIA'):
    rule('io_clause',
         ('T_APPLY %s apply_target' % keyword, 'new87:2,3'),
         ('T_APPLY %s T_TO T_Symbol apply_target' % keyword, 'new87:2,5,4'))
rule('io_clause',
     ('T_APPLY T_MULTICON apply_target', 'new85:3'),
     ('T_APPLY T_SAVED_AREA apply_target', 'new86:3'))
rule('io_clause', ('T_APPLY T_MULTICON', 'new85:'))
# A clause cut short (a proper prefix of two or more of its symbols) is
# read as words and dropped, so the words a paragraph may hold never stop
# the parse; a single word is already a word of the paragraph, except at the
# start of a clause item, where the word that opens a clause stands alone.
for kind in ('source', 'object', 'io'):
    clauses = {' '.join(rhs) for lhs, rhs, _ in R if lhs == kind + '_clause'}
    prefixes = {' '.join(rhs[:n]) for lhs, rhs, _ in R if lhs == kind + '_clause'
                for n in range(1, len(rhs))}
    rule(kind + '_partial', *[(p, 'new0:') for p in sorted(prefixes - clauses)
                              if len(p.split()) > 1 or not p.startswith('T_')])
    rule(kind + '_lead', *[(p, 'new0:') for p in sorted(prefixes - clauses) if p in terminals])
    rule(kind + '_words', (kind + '_lead', 'new448:'))
# SUBSCHEMA-NAME. name [keyword] ...: the subschema name and the keyword
# after it; further words are dropped. A body that starts with no name is a
# paragraph of words like any other.
rule('env_items', ('subschema', 'new448:1'), ('env_items subschema', 'add1:2'))
rule('subschema',
     ('T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol T_Period', 'new49:[438:4]'),
     ('T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_option T_Period', 'new49:[438:4],5'),
     ('T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_option words T_Period',
      'new49:[438:4],5'),
     ('T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_word T_Period', 'new49:[438:4]'),
     ('T_Par_h T_SUBSCHEMA_NAME T_Period T_Symbol subschema_word words T_Period', 'new49:[438:4]'))
rule('words_item', ('T_Par_h T_SUBSCHEMA_NAME T_Period', 'new0:'))
rule('subschema_option', ('other_word', 'new504:1'))
rule('subschema_word', *[(t, 'new0:') for t in GWORDS if t not in OTHER_WORDS])
rule('words_item',
     ('T_Par_h words T_Period', 'new0:'),
     ('T_Par_h T_Period', 'new0:'),
     ('T_Period', 'new0:'),
     ('error T_Period', 'new0:'))
# The clauses of a paragraph such as SPECIAL-NAMES: SYMBOLIC CONSTANT keeps
# its names and values, the other words are dropped.
rule('env_items', ('special_names', 'new448:1'), ('env_items special_names', 'add1:2'))
rule('special_names', ('special_words T_Period', 'new24:[26:1*]'))
rule('special_words', ('special_item', 'up1'), ('word', 'new448:'),
     ('special_words special_item', 'add1:2*'), ('special_words word', 'up1'))
rule('special_item', ('special_clause', 'new448:1'))
rule('special_clause',
     ('T_SYMBOLIC T_CONSTANT constant_pairs', 'new41:3*'),
     ('T_CURRENCY T_String_constant', 'new47:[434:2]'),
     ('T_CURRENCY T_IS T_String_constant', 'new47:[434:3]'),
     ('T_CURRENCY T_SIGN T_String_constant', 'new47:[434:3]'),
     ('T_CURRENCY T_SIGN T_IS T_String_constant', 'new47:[434:4]'),
     ('T_DECIMAL_POINT T_COMMA', 'new48:'),
     ('T_DECIMAL_POINT T_IS T_COMMA', 'new48:'),
     ('T_CLASS class_name class_values', 'new44:2,3=40'),
     ('T_SYMBOLIC symbolic_bodies', 'new36:[37:2]'),
     ('T_SYMBOLIC symbolic_bodies T_IN T_Symbol', 'new36:[37:2,[38:4]]'),
     ('T_ALPHABET T_Symbol alphabet', 'new31:2,3'),
     ('T_ALPHABET T_Symbol T_IS alphabet', 'new31:2,4'),
     ('named_clause', 'up1'),
     ('T_Symbol T_IS alphabet_list', 'new31:1,3'),
     ('T_CURSOR T_Symbol', 'new658:2'),
     ('T_CURSOR T_IS T_Symbol', 'new658:3'),
     ('T_CRT T_STATUS T_Symbol', 'new659:3'),
     ('T_CRT T_STATUS T_IS T_Symbol', 'new659:4'),
     ('T_POSITIONING T_UNIT T_Symbol cpi_value', 'new456:3,4'),
     ('T_POSITIONING T_UNIT T_Symbol T_IS cpi_value', 'new456:3,5'),
     ('T_PRINTING T_MODE printing_head', 'new457:3*'),
     ('T_PRINTING T_MODE printing_head printing_list', 'new457:3*,[459:4]'))
# PRINTING MODE name [IS] [FOR ALL | SOCS] followed by its attributes: each
# of [IN] SIZE n [POINT], [AT] PITCH n [CPI], [WITH] FONT name, [AT] ANGLE n
# [DEGREES] and [BY] FORM name is a printing-mode body with its number or
# name. POSITIONING UNIT name [IS] n [CPI] keeps the name and the number.
rule('printing_head', ('T_Symbol', 'new448:1'), ('T_Symbol T_IS', 'new448:1'),
     ('printing_head T_FOR T_ALL', 'add1:[458:]'), ('printing_head T_FOR T_SOCS', 'add1:[458:]'))
rule('printing_list', ('printing_body', 'new448:1'), ('printing_list printing_body', 'add1:2'))
rule('printing_body', *[(' '.join(w for w in (prefix, key, value) if w), 'new460:%d' % (3 if prefix else 2))
                        for key, value, prefix_word in (
                            ('T_SIZE', 'point_value', 'T_IN'), ('T_PITCH', 'cpi_value', 'T_AT'),
                            ('T_FONT', 'T_Symbol', 'T_WITH'), ('T_ANGLE', 'degrees_value', 'T_AT'),
                            ('T_FORM', 'T_Symbol', 'T_BY'))
                        for prefix in ('', prefix_word)])
rule('point_value', ('T_Numeric_Constants', 'leaf1'), ('T_Numeric_Constants T_POINT', 'leaf1'))
rule('cpi_value', ('T_Numeric_Constants', 'leaf1'), ('T_Numeric_Constants T_CPI', 'leaf1'))
rule('degrees_value', ('T_Numeric_Constants', 'leaf1'), ('T_Numeric_Constants T_DEGREES', 'leaf1'))
# ALPHABET name [IS] STANDARD-1 | STANDARD-2 | NATIVE | implementor-name |
# literal [THROUGH literal | ALSO literal ...] ...: each literal with its
# range or its ALSO literals is a code body.
rule('alphabet', ('alphabet_kw', 'up1'), ('T_Symbol', 'leaf1'), ('alphabet_list', 'up1'))
rule('alphabet_kw', ('T_STANDARD_1', 'leaf1'), ('T_STANDARD_2', 'leaf1'), ('T_NATIVE', 'leaf1'))
rule('alphabet_list', ('alphabet_values', 'up1'))
rule('alphabet_values', ('alphabet_value', 'new448:1'), ('alphabet_values alphabet_value', 'add1:2'))
rule('alphabet_value', ('special_literal', 'new32:1'),
     ('special_literal T_THROUGH special_literal', 'new32:[33:1,3]'),
     ('special_literal also_values', 'new32:1,2=34'))
# A clause that starts with a name: implementor-name IS mnemonic-name [ON
# STATUS IS name] [OFF STATUS IS name], implementor-name ON | OFF STATUS IS
# name ..., and the alphabet-name IS ... of old programs (without ALPHABET).
# A mnemonic name may be a reserved word (CONSOLE IS CRT). Each status name
# stands in an ON or OFF node.
rule('named_clause',
     ('T_Symbol T_IS T_Symbol', 'new27:1,3'),
     ('T_Symbol T_IS mnemonic_keyword', 'new27:1,3'),
     ('T_Symbol status_phrases', 'new27:1,2*'),
     ('T_Symbol T_IS T_Symbol status_phrases', 'new27:1,3,4*'),
     ('T_Symbol T_IS alphabet_kw', 'new31:1,3'))
rule('status_phrases', ('status_phrase', 'new28:1'), ('status_phrase status_phrase', 'new28:1,2'))
rule('status_phrase', *[('%s %s T_Symbol' % (state, words), 'new%d:%d' % (node, 2 + len(words.split())))
                        for state, node in (('T_ON', 29), ('T_OFF', 30))
                        for words in ('', 'T_STATUS', 'T_IS', 'T_STATUS T_IS')])
rule('mnemonic_keyword', ('other_word', 'up1'), ('T_IS', 'leaf1'), ('T_ON', 'leaf1'),
     ('T_OFF', 'leaf1'))
rule('other_word', *[(t, 'leaf1') for t in OTHER_WORDS])
rule('text_literal', *[(t, 'leaf1') for t in ('T_String_constant', 'T_ZERO', 'T_SPACE',
                                               'T_HIGH_VALUE', 'T_LOW_VALUE', 'T_QUOTE')])
# A clause that starts with a name may follow the last group of SYMBOLIC
# CHARACTERS or the last pair of SYMBOLIC CONSTANT, whose groups start with a
# name too: the name IS name (or ON, OFF) after it decides.
# Names that turn out to start no group and no such clause (a clause of
# another compiler, an alphabet of old programs) end the SYMBOLIC clause and
# are dropped with the word after them, as the other words are.
rule('special_item',
     ('T_SYMBOLIC symbolic_bodies named_clause', 'new448:[36:[37:2]],3'),
     ('T_SYMBOLIC T_CONSTANT constant_pairs named_clause', 'new448:[41:3*],4'),
     *[('T_SYMBOLIC symbolic_bodies T_Symbol ' + rest, 'new448:[36:[37:2]]')
       for rest in ('other_word', 'T_IS text_literal', 'symbolic_names other_word',
                    'symbolic_names T_IS other_word', 'symbolic_names T_IS text_literal')],
     *[('T_SYMBOLIC T_CONSTANT constant_pairs T_Symbol ' + rest, 'new448:[41:3*]')
       for rest in ('other_word', 'T_Symbol')])
rule('also_values', ('T_ALSO special_literal', 'new448:[35:2]'),
     ('also_values T_ALSO special_literal', 'add1:[35:3]'))
# SYMBOLIC [CHARACTERS] names [IS | ARE] integers ... [IN alphabet]: each
# group of names with its ordinal positions is a data list of two lists. The
# first name is a terminal of the names' own rules, so that a name IS name
# after the last group can still be read as a function name.
rule('symbolic_bodies', ('symbolic_body', 'new448:1'), ('T_CHARACTERS symbolic_body', 'new448:2'),
     ('symbolic_bodies symbolic_body', 'add1:2'))
rule('symbolic_body', ('symbolic_lhs symbolic_values', 'new39:[40:1,2]'))
rule('symbolic_lhs', ('T_Symbol', 'new448:1'), ('T_Symbol T_IS', 'new448:1'),
     ('T_Symbol symbolic_names', 'new448:1,2*'), ('T_Symbol symbolic_names T_IS', 'new448:1,2*'))
rule('symbolic_names', ('T_Symbol', 'new448:1'), ('symbolic_names T_Symbol', 'add1:2'))
rule('symbolic_values', ('T_Numeric_Constants', 'new448:1'), ('symbolic_values T_Numeric_Constants', 'add1:2'))
# CLASS name [IS] literal [THROUGH literal] ...: pass 2 writes the class
# name as a data reference, since conditions name it.
rule('class_name', ('T_Identifier_header', 'leaf1'), ('T_Identifier_header T_IS', 'leaf1'))
rule('class_values', ('class_value', 'new448:1'), ('class_values class_value', 'add1:2'))
rule('class_value', ('special_literal', 'new45:1'),
     ('special_literal T_THROUGH special_literal', 'new45:[46:1,3]'))
# A literal of the SPECIAL-NAMES clauses: a number, a nonnumeric literal or
# a figurative constant.
rule('special_literal', ('T_Numeric_Constants', 'new434:1'), ('T_String_constant', 'new434:1'),
     *[(t, 'new434:[436:1]') for t in ('T_ZERO', 'T_SPACE', 'T_HIGH_VALUE', 'T_LOW_VALUE', 'T_QUOTE')])
rule('constant_pairs',
     ('T_Symbol constant_is constant_value', 'new448:[42:1,3]'),
     ('constant_pairs T_Symbol constant_is constant_value', 'add1:[43:2,4]'))
rule('constant_is', ('', 'new0:'), ('T_IS', 'new0:'))
rule('constant_value', ('T_Numeric_Constants', 'leaf1'), ('T_String_constant', 'leaf1'))
rule('words', ('word', 'new0:'), ('words word', 'up1'))
rule('word', *[(t, 'new0:') for t in GWORDS])

# ---- embedded SQL ----
# The words of an EXEC ... END-EXEC statement are kept as leaves under its
# inner_sql_stmt node; the SQL parser (tree/sql.cpp) builds the statement's
# structure from them once the parse is done.
rule('sql_words', ('sql_word', 'new448:1'), ('sql_words sql_word', 'add1:2'))
rule('sql_word', *[(t, 'leaf1') for t in SQLWORDS])
rule('sql_block', ('T_EXEC sql_words T_END_EXEC', 'new145:[510:2*]'),
     ('T_EXEC sql_words T_END_EXEC T_Period', 'new145:[510:2*]'),
     ('T_EXEC T_END_EXEC', 'new145:[510:[689:]]'), ('T_EXEC T_END_EXEC T_Period', 'new145:[510:[689:]]'))
rule('sql_statement', ('T_EXEC sql_words T_END_EXEC', 'new510:2*'),
     ('T_EXEC T_END_EXEC', 'new510:[689:]'))
# ---- end of embedded SQL ----

# ---- data division ----
rule('data_division',
     ('T_Div_h T_DATA T_DIVISION T_Period', 'new88:'),
     ('T_Div_h T_DATA T_DIVISION T_Period data_sections', 'new88:5'))
rule('data_sections', ('data_section', 'new90:1'), ('data_sections data_section', 'add1:2'))
rule('data_section',
     ('T_Sec_h T_FILE_token T_SECTION T_Period', 'new91:'),
     ('T_Sec_h T_FILE_token T_SECTION T_Period file_entries', 'new91:5'),
     ('T_Sec_h T_WORKING_STORAGE T_SECTION T_Period', 'new96:'),
     ('T_Sec_h T_WORKING_STORAGE T_SECTION T_Period record_entries', 'new96:5'),
     ('T_Sec_h T_LINKAGE T_SECTION T_Period', 'new100:'),
     ('T_Sec_h T_LINKAGE T_SECTION T_Period record_entries', 'new100:5'),
     ('T_Sec_h T_CONSTANT T_SECTION T_Period', 'new98:'),
     ('T_Sec_h T_CONSTANT T_SECTION T_Period record_entries', 'new98:5'),
     ('T_Sec_h T_BASED_STORAGE T_SECTION T_Period', 'new470:'),
     ('T_Sec_h T_BASED_STORAGE T_SECTION T_Period record_entries', 'new470:5'),
     ('T_Sec_h T_SCREEN T_SECTION T_Period', 'new472:'),
     ('T_Sec_h T_SCREEN T_SECTION T_Period record_entries', 'new472:5'),
     ('T_Sec_h T_REPORT T_SECTION T_Period', 'new102:'),
     ('T_Sec_h T_REPORT T_SECTION T_Period report_entries', 'new102:5'),
     ('T_Sec_h T_COMMUNICATION T_SECTION T_Period', 'new0:'),
     ('T_Sec_h T_COMMUNICATION T_SECTION T_Period communication_entries', 'new0:'))
# Entries of the working-storage, linkage, constant and screen sections.
rule('record_entries', ('record_entry', 'new144:1'), ('record_entries record_entry', 'add1:2'),
     ('sql_block', 'new144:1'), ('record_entries sql_block', 'add1:2'),
     ('error T_Period', 'new144:'), ('record_entries error T_Period', 'up1'))
# File section: each FD or SD entry with the records that follow it.
rule('file_entries', ('file_entry', 'new93:1'), ('file_entries file_entry', 'add1:2'))
rule('file_entry', ('file_head', 'new94:1'), ('file_head record_entries', 'new94:1,2'))
rule('file_head',
     ('T_FD T_Symbol T_Period', 'new106:[107:2]'),
     ('T_FD T_Symbol fd_words T_Period', 'new106:[107:2],[108:3*]'),
     ('T_SD T_Symbol T_Period', 'new109:2'),
     ('T_SD T_Symbol fd_words T_Period', 'new109:2,[110:3*]'))
# The clauses of an FD entry: GLOBAL, EXTERNAL, RECORDING MODE and the
# VARYING form of RECORD are kept.
rule('fd_words', ('fd_clause', 'new448:1'), ('fd_word', 'new448:'), ('fd_words fd_clause', 'add1:2'),
     ('fd_words fd_word', 'up1'))
rule('fd_clause', ('T_GLOBAL', 'new114:'), ('T_EXTERNAL', 'new113:'),
     ('T_RECORDING recording_mode', 'new111:[112:2]'),
     ('T_RECORDING T_MODE recording_mode', 'new111:[112:3]'),
     ('T_RECORDING T_MODE T_IS recording_mode', 'new111:[112:4]'),
     ('T_RECORD T_VARYING', 'new125:[126:2]'),
     ('T_RECORD T_IS T_VARYING', 'new125:[126:3]'))
rule('recording_mode', ('T_Symbol', 'leaf1'))
rule('fd_word', ('T_RECORDING T_MODE', 'new0:'), ('T_RECORDING T_MODE T_IS', 'new0:'),
     ('T_RECORD T_IS', 'new0:'))
rule('fd_word', *[(t, 'new0:') for t in GWORDS if t not in ('T_GLOBAL', 'T_EXTERNAL')])
# Report section: each RD entry with its report groups.
rule('report_entries', ('report_entry', 'new104:1'), ('report_entries report_entry', 'add1:2'))
rule('report_entry', ('report_head', 'new105:1'), ('report_head record_entries', 'new105:1,2*'))
rule('report_head',
     ('T_RD T_Symbol T_Period', 'new136:[137:[438:2]]'),
     ('T_RD T_Symbol words T_Period', 'new136:[137:[438:2]]'))
# Communication section: CD entries and their records are not analysed.
rule('communication_entries', ('communication_entry', 'up1'),
     ('communication_entries communication_entry', 'up1'))
rule('communication_entry', ('T_CD words T_Period', 'new0:'), ('record_entry', 'up1'))

# A data-description entry.
rule('record_entry', ('entry_prefix T_Period', 'new145:1'),
     ('entry_prefix entry_body T_Period', 'new145:1,2'))
rule('entry_prefix',
     ('T_Numeric_Constants', 'new147:1'),
     ('T_Numeric_Constants entry_neck', 'new147:1,2'),
     ('T_Numeric_Constants redefines_clause', 'new147:1,2'),
     ('T_Numeric_Constants entry_neck redefines_clause', 'new147:1,2,3'))
rule('entry_neck', ('T_Symbol', 'new148:1'), ('T_FILLER', 'new148:1'))
rule('redefines_clause', ('T_REDEFINES data_ref', 'new161:2'))
rule('data_ref', ('T_Identifier_header', 'new432:[433:1]'))
rule('entry_body', ('entry_clause', 'new149:1'), ('entry_body entry_clause', 'add1:2'),
     ('other_clause', 'new149:'), ('entry_body other_clause', 'up1'),
     ('flag_clause', 'new149:1'), ('entry_body flag_clause', 'add1:2'))
rule('entry_clause',
     ('T_PICTURE T_Pict_string', 'new154:2'),
     ('T_PICTURE T_IS T_Pict_string', 'new154:3'),
     ('usage_word', 'new166:1'),
     ('T_USAGE usage_word', 'new166:2'),
     ('T_USAGE T_IS usage_word', 'new166:3'),
     ('sign_position', 'new151:1'),
     ('sign_position T_SEPARATE', 'new151:1,2'),
     ('T_SIGN sign_position', 'new151:2'),
     ('T_SIGN sign_position T_SEPARATE', 'new151:2,3'),
     ('T_SIGN T_IS sign_position', 'new151:3'),
     ('T_SIGN T_IS sign_position T_SEPARATE', 'new151:3,4'),
     ('T_SYNCHRONIZED', 'new165:'),
     ('T_SYNCHRONIZED T_LEFT', 'new165:'),
     ('T_SYNCHRONIZED T_RIGHT', 'new165:'),
     ('T_JUSTIFIED', 'new152:'),
     ('T_JUSTIFIED T_RIGHT', 'new152:2'),
     ('T_BLANK T_ZERO', 'new153:'),
     ('T_BLANK T_WHEN T_ZERO', 'new153:'),
     ('T_VALUE value_items', 'new167:2'),
     ('T_VALUE T_IS value_items', 'new167:3'),
     ('T_RENAMES data_ref', 'new163:2'),
     ('T_RENAMES data_ref T_THROUGH data_ref', 'new163:[164:2,4]'),
     ('T_GLOBAL', 'new114:'),
     ('T_EXTERNAL', 'new113:'),
     ('T_OCCURS occurs_counts', 'new155:[156:2*]'),
     ('T_OCCURS occurs_counts occurs_tailer', 'new155:[156:2*,3*]'),
     ('T_OCCURS occurs_counts T_DEPENDING data_ref', 'new155:[156:2*],4'),
     ('T_OCCURS occurs_counts T_DEPENDING T_ON data_ref', 'new155:[156:2*],5'),
     ('T_OCCURS occurs_counts T_DEPENDING data_ref occurs_tailer', 'new155:[156:2*,5*],4'),
     ('T_OCCURS occurs_counts T_DEPENDING T_ON data_ref occurs_tailer', 'new155:[156:2*,6*],5'))
# CHARACTER TYPE (a mode, or names joined by OR, each list with its
# DEPENDING item), PRINTING POSITION and BASED ON.
rule('entry_clause',
     ('T_Character_type char_type', 'new150:2*'),
     ('T_Character_type T_IS char_type', 'new150:3*'),
     ('T_PRINTING T_POSITION T_Numeric_Constants', 'new182:[434:3]'),
     ('T_PRINTING T_POSITION T_IS T_Numeric_Constants', 'new182:[434:4]'),
     ('T_BASED T_ON word_ref', 'new478:3'))
rule('char_type',
     ('char_mode', 'new448:1'),
     ('char_mode word_ref', 'new448:1,2'),
     ('char_names', 'new448:1'),
     ('char_names char_depending', 'new448:1,2=685'),
     ('char_names T_OR char_names', 'new448:1,2,3'),
     ('char_names char_depending T_OR char_names', 'new448:1,2=685,3,4'),
     ('char_names T_OR char_names char_depending', 'new448:1,2,3,4=685'),
     ('char_names char_depending T_OR char_names char_depending', 'new448:1,2=685,3,4,5=685'))
rule('char_mode', ('T_MODE_1', 'leaf1'), ('T_MODE_2', 'leaf1'), ('T_MODE_3', 'leaf1'))
rule('char_names', ('word_ref', 'new439:1'), ('char_names word_ref', 'add1:2'))
rule('char_depending', ('T_DEPENDING word_ref', 'up2'), ('T_DEPENDING T_ON word_ref', 'up3'))
rule('word_ref', ('T_Symbol', 'new432:[433:1]'), ('T_Identifier_header', 'new432:[433:1]'))
rule('usage_word', *[(t, 'leaf1') for t in
                     ('T_BINARY', 'T_COMP', 'T_COMP_1', 'T_COMP_2', 'T_COMP_3', 'T_COMP_4',
                      'T_COMP_5', 'T_DISPLAY', 'T_INDEX', 'T_PACKED_DECIMAL', 'T_POINTER', 'T_BIT')])
rule('sign_position', ('T_LEADING', 'leaf1'), ('T_TRAILING', 'leaf1'))
rule('value_items', ('value_item', 'new168:1'), ('value_items value_item', 'add1:2'))
rule('value_item', ('literal', 'up1'), ('literal T_THROUGH literal', 'new169:1,3'))
# A value: uniq_name_or_constant over a constant (a number, a literal, a
# signed number as its sign and digits, or a figurative constant).
rule('literal',
     ('T_Numeric_Constants', 'new443:[434:1]'),
     ('T_Symbol', 'new443:[432:[433:1]]'),
     ('T_String_constant', 'new443:[434:1]'),
     ('T_Add T_Numeric_Constants', 'new443:[434:1,2]'),
     ('T_Sub T_Numeric_Constants', 'new443:[434:1,2]'),
     *[(t, 'new443:[434:[436:1]]') for t in ('T_ZERO', 'T_SPACE', 'T_HIGH_VALUE', 'T_LOW_VALUE',
                                             'T_QUOTE', 'T_Figurative_NULL')],
     *[('T_ALL ' + t, 'new443:[434:[436:1,2]]') for t in ('T_String_constant',
                                                           'T_Numeric_Constants', 'T_ZERO',
                                                           'T_SPACE', 'T_HIGH_VALUE',
                                                           'T_LOW_VALUE', 'T_QUOTE')])
# The counts are gathered in a holder whose children move into the
# occurs_clause_times node.
rule('occurs_counts',
     ('occurs_count', 'new448:1'),
     ('occurs_count T_TIMES', 'new448:1'),
     ('occurs_count T_TO occurs_count', 'new448:1,3'),
     ('occurs_count T_TO occurs_count T_TIMES', 'new448:1,3'))
rule('occurs_count', ('T_Numeric_Constants', 'new443:[434:1]'), ('data_ref', 'new443:1'))
rule('occurs_tailer', ('occurs_phrase', 'new157:1'), ('occurs_tailer occurs_phrase', 'add1:2'))
rule('occurs_phrase',
     ('T_ASCENDING key_is data_names', 'new158:[159:3]'),
     ('T_DESCENDING key_is data_names', 'new158:[449:3]'),
     ('T_INDEXED index_names', 'new160:2'),
     ('T_INDEXED T_BY index_names', 'new160:3'))
rule('key_is', ('', 'new0:'), ('T_KEY', 'new0:'), ('T_KEY T_IS', 'new0:'), ('T_IS', 'new0:'))
rule('data_names', ('data_ref', 'new439:1'), ('data_names data_ref', 'add1:2'))
rule('index_names', ('T_Symbol', 'new439:[433:1]'), ('index_names T_Symbol', 'add1:[433:2]'))
# The clauses of report groups and screen items that an entry is asked
# about (LINE, COLUMN, TYPE, SOURCE, SUM, GROUP INDICATE and the screen
# attributes): a node of the clause with the names and literals after its
# keyword; the words of the clause that are reserved words (NUMBER, IS,
# PLUS, REPORT HEADING, EOL, ...) are read as other clauses.
FLAG_CLAUSES = {'T_AUTO': 660, 'T_BACKGROUND_COLOR': 661, 'T_BELL': 662, 'T_BLINK': 664,
                'T_FOREGROUND_COLOR': 666, 'T_FULL': 667, 'T_HIGHLIGHT': 668, 'T_LOWLIGHT': 669,
                'T_REQUIRED': 670, 'T_REVERSE_VIDEO': 671, 'T_SECURE': 672, 'T_UNDERLINE': 673,
                'T_INDICATE': 173, 'T_SOURCE': 174, 'T_SUM': 175, 'T_COLUMN': 177, 'T_LINE': 178,
                'T_TYPE': 180, 'T_ERASE': 665}
rule('flag_clause', *[(t, 'new%d:' % n) for t, n in FLAG_CLAUSES.items()],
     ('T_BLANK T_SCREEN', 'new663:'), ('flag_clause flag_operand', 'add1:2'))
# Any other clause: a reserved word with the names and literals after it.
rule('other_clause', ('other_keyword', 'up1'), ('other_clause other_operand', 'up1'))
CLAUSE_WORDS = {'T_PICTURE', 'T_USAGE', 'T_SIGN', 'T_LEADING', 'T_TRAILING', 'T_SYNCHRONIZED',
                'T_JUSTIFIED', 'T_BLANK', 'T_VALUE', 'T_RENAMES', 'T_GLOBAL', 'T_EXTERNAL',
                'T_OCCURS', 'T_REDEFINES', 'T_BINARY', 'T_COMP', 'T_COMP_1', 'T_COMP_2',
                'T_COMP_3', 'T_COMP_4', 'T_COMP_5', 'T_DISPLAY', 'T_INDEX', 'T_PACKED_DECIMAL',
                'T_POINTER', 'T_BIT', 'T_EXEC', 'T_END_EXEC'}
OPERANDS = {'T_Symbol', 'T_Numeric_Constants', 'T_String_constant', 'T_Identifier_header',
            'T_InnerFunc_header', 'T_Pict_string', 'T_Comment_term', 'T_Lp', 'T_Rp',
            'T_ArrLp', 'T_RefLp', 'T_Add', 'T_Sub', 'T_Collon'}
rule('other_keyword', *[(t, 'new0:') for t in GWORDS
                        if t not in CLAUSE_WORDS and t not in OPERANDS and t not in FLAG_CLAUSES])
rule('other_operand', *[(t, 'new0:') for t in sorted(OPERANDS, key=terminals.get)])
rule('flag_operand', *[(t, 'leaf1') for t in sorted(OPERANDS, key=terminals.get)])

# ---- procedure division ----
# Sections, paragraphs and sentences are structured. A statement opens with
# its verb; PERFORM, GO TO, CALL and MOVE keep their operands with the roles
# the statement analysis reads, any other statement keeps only its node, and
# what follows a statement's structured part up to the next verb or period
# (its phrases, scope terminators, the words of nested conditions) is read
# and dropped. Statements nested in a conditional phrase follow it in the
# same sentence.
VERBS = {'T_ACCEPT': 325, 'T_ADD': 222, 'T_ALTER': 251, 'T_CALL': 253, 'T_CANCEL': 286,
         'T_CLOSE': 335, 'T_COMPUTE': 228, 'T_CONTINUE': 259, 'T_DELETE': 349,
         'T_DISABLE': 221, 'T_DISPLAY': 326, 'T_DIVIDE': 243, 'T_ENABLE': 221,
         'T_ENTER': 260, 'T_ENTRY': 287, 'T_EVALUATE': 264, 'T_EXIT': 268,
         'T_GENERATE': 353, 'T_GO': 270, 'T_GOBACK': 269, 'T_IF': 272, 'T_INITIALIZE': 303,
         'T_INITIATE': 354, 'T_INSPECT': 307, 'T_MERGE': 369, 'T_MOVE': 250,
         'T_MULTIPLY': 237, 'T_OPEN': 327, 'T_PERFORM': 278, 'T_PURGE': 221, 'T_READ': 338,
         'T_RECEIVE': 221, 'T_RELEASE': 370, 'T_RETURN': 371, 'T_REWRITE': 347,
         'T_SEARCH': 400, 'T_SEND': 221, 'T_SET': 404, 'T_SORT': 357, 'T_START': 350,
         'T_STOP': 285, 'T_STRING': 288, 'T_SUBTRACT': 231, 'T_SUPPRESS': 355,
         'T_TERMINATE': 356, 'T_UNSTRING': 293, 'T_USE': 391, 'T_WRITE': 342,
         'T_EXAMINE': 320, 'T_TRANSFORM': 324, 'T_READY': 390, 'T_RESET': 221}
STRUCTURED = {'T_PERFORM', 'T_GO', 'T_CALL', 'T_MOVE'}
TWORDS = [t for t in GWORDS if t not in VERBS and t not in ('T_EXEC', 'T_END_EXEC',
                                                             'T_DECLARATIVES', 'T_WHEN')]
rule('procedure_division',
     ('procedure_head', 'new183:1'),
     ('procedure_head procedure_body', 'new183:1,2'))
rule('procedure_head',
     ('T_Div_h T_PROCEDURE T_DIVISION T_Period', 'new184:'),
     ('T_Div_h T_PROCEDURE T_DIVISION T_USING data_names T_Period', 'new184:[185:5=479]'),
     ('T_Div_h T_PROCEDURE T_DIVISION words T_Period', 'new184:'))
rule('procedure_body',
     ('sections', 'new186:[188:1*]'),
     ('declaratives_head sections declaratives_end', 'new186:1,[191:2*],3'),
     ('declaratives_head sections declaratives_end sections', 'new186:1,[191:2*],3,[188:4*]'))
rule('declaratives_head', ('T_DECLARATIVES T_Period', 'new189:'),
     ('T_Par_h T_DECLARATIVES T_Period', 'new189:'))
rule('declaratives_end', ('T_END T_DECLARATIVES T_Period', 'new190:'))
# The sections gather in a holder whose children move into the main or the
# declaratives part; paragraphs standing before the first section form a
# section without a header.
rule('sections', ('paragraphs', 'new448:[187:1]'), ('section', 'new448:1'),
     ('sections section', 'add1:2'))
rule('section', ('section_head', 'new187:1'), ('section_head paragraphs', 'new187:1,2'))
rule('section_head',
     ('T_Sec_h label_word T_SECTION T_Period', 'new192:2'),
     ('T_Sec_h label_word T_SECTION T_Numeric_Constants T_Period', 'new192:2,[434:4]'))
# A section or paragraph name written as digits is a name like any other.
rule('label_word', ('T_Symbol', 'new441:1'), ('T_Numeric_Constants', 'new441:1@'))
rule('paragraphs', ('lead_paragraph', 'new195:1'), ('paragraph', 'new195:1'),
     ('paragraphs paragraph', 'add1:2'))
rule('lead_paragraph', ('complete_sentences', 'new194:1'))
rule('paragraph', ('paragraph_head', 'new194:1'),
     ('paragraph_head complete_sentences', 'new194:1,2'))
rule('paragraph_head', ('T_Par_h label_word T_Period', 'new196:2'))
rule('complete_sentences', ('complete_sentence', 'new197:1'), ('T_Period', 'new197:'),
     ('complete_sentences complete_sentence', 'add1:2'), ('complete_sentences T_Period', 'up1'))
rule('complete_sentence', ('statements T_Period', 'new198:[220:1*]'),
     ('error T_Period', 'new0:'))
rule('statements', ('statement', 'new448:1'), ('statements statement', 'add1:2'))
# An SQL block may close a branch: the end markers of the statement around
# it follow it as they follow any other statement.
rule('statement', ('statement_body', 'up1'), ('statement_body tail', 'up1'),
     ('sql_statement', 'up1'), ('sql_statement tail', 'up1'))
rule('statement_body', *[(t, 'new%d:' % VERBS[t]) for t in sorted(VERBS, key=terminals.get)])
# What follows a statement: never a verb; never TIMES first, so that a count
# of PERFORM ... TIMES is told from a procedure name.
rule('tail', *[(t, 'new0:') for t in TWORDS if t != 'T_TIMES'],
     ('tail tail_word', 'up1'))
rule('tail_word', *[(t, 'new0:') for t in TWORDS])
# Operands: identifiers (a data reference with its subscripts or reference
# modification, or a function) and constants.
rule('ident', ('data_ref', 'up1'), ('T_InnerFunc_header', 'new432:[433:1]'),
     ('ident parens', 'up1'))
rule('parens', ('paren_open T_Rp', 'new0:'), ('paren_open paren_words T_Rp', 'new0:'))
rule('paren_open', ('T_Lp', 'new0:'), ('T_ArrLp', 'new0:'), ('T_RefLp', 'new0:'))
rule('paren_words', ('paren_word', 'new0:'), ('paren_words paren_word', 'up1'))
rule('paren_word', ('parens', 'up1'),
     *[(t, 'new0:') for t in TWORDS if t not in ('T_Lp', 'T_ArrLp', 'T_RefLp', 'T_Rp')])
rule('constant',
     ('T_Numeric_Constants', 'new434:1'),
     ('T_String_constant', 'new434:1'),
     ('T_Add T_Numeric_Constants', 'new434:1,2'),
     ('T_Sub T_Numeric_Constants', 'new434:1,2'),
     *[(t, 'new434:[436:1]') for t in ('T_ZERO', 'T_SPACE', 'T_HIGH_VALUE', 'T_LOW_VALUE',
                                      'T_QUOTE', 'T_Figurative_NULL')],
     *[('T_ALL ' + t, 'new434:[436:1,2]') for t in ('T_String_constant', 'T_ZERO', 'T_SPACE',
                                                   'T_HIGH_VALUE', 'T_LOW_VALUE', 'T_QUOTE')])
rule('operand', ('ident', 'up1'), ('constant', 'up1'))
rule('idents', ('ident', 'new448:1'), ('idents ident', 'add1:2'))
# A procedure name: a name, or a number for a paragraph named by digits.
rule('proc_name', ('data_ref', 'up1'), ('T_Numeric_Constants', 'new432:1'))
# PERFORM: the procedure range; the options of an in-line PERFORM are read
# as its tail, its statements follow it.
rule('statement_body',
     ('T_PERFORM proc_name', 'new278:[279:2=489]'),
     ('T_PERFORM proc_name T_THROUGH proc_name', 'new278:[279:2=489,4=489]'),
     ('T_PERFORM perform_count T_TIMES', 'new278:'))
rule('perform_count', ('data_ref', 'new0:'), ('T_Numeric_Constants', 'new0:'))
# GO TO: no operand (a paragraph whose target an ALTER sets), one procedure
# name, or several with DEPENDING ON.
rule('statement_body',
     ('T_GO T_TO', 'new270:'),
     ('T_GO T_TO proc_name', 'new270:3=487'),
     ('T_GO proc_name', 'new270:2=487'),
     ('T_GO T_TO proc_name T_DEPENDING ident', 'new270:3=487,[271:5=488]'),
     ('T_GO T_TO proc_name T_DEPENDING T_ON ident', 'new270:3=487,[271:6=488]'),
     ('T_GO T_TO proc_names T_DEPENDING ident', 'new270:3=507,[271:5=488]'),
     ('T_GO T_TO proc_names T_DEPENDING T_ON ident', 'new270:3=507,[271:6=488]'),
     ('T_GO proc_name T_DEPENDING ident', 'new270:2=487,[271:4=488]'),
     ('T_GO proc_name T_DEPENDING T_ON ident', 'new270:2=487,[271:5=488]'),
     ('T_GO proc_names T_DEPENDING ident', 'new270:2=507,[271:4=488]'),
     ('T_GO proc_names T_DEPENDING T_ON ident', 'new270:2=507,[271:5=488]'))
rule('proc_names', ('proc_name proc_name', 'new448:1,2'), ('proc_names proc_name', 'add1:2'))
# CALL: the program (a literal or an identifier) and the USING operands, one
# node per phrase: the operands before any BY and those BY REFERENCE are
# read and set, BY CONTENT and BY VALUE only read.
rule('statement_body',
     ('T_CALL operand', 'new253:[254:2]'),
     ('T_CALL operand T_USING using_phrases', 'new253:[254:2],4*'))
rule('using_phrases', ('using_operands', 'new448:[256:1=485]'), ('using_phrase', 'new448:1'),
     ('using_phrases using_phrase', 'add1:2'))
rule('using_phrase',
     ('T_BY T_REFERENCE using_operands', 'new257:3=485'),
     ('T_REFERENCE using_operands', 'new257:2=485'),
     ('T_BY T_CONTENT using_operands', 'new257:3=486'),
     ('T_CONTENT using_operands', 'new257:2=486'),
     ('T_BY T_VALUE using_operands', 'new475:3=479'),
     ('T_VALUE using_operands', 'new475:2=479'))
rule('using_operands', ('operand', 'new448:1'), ('using_operands operand', 'add1:2'))
# ENTRY: its USING operands with the words between them dropped.
rule('using_list', ('operand', 'new448:1'), ('using_word', 'new448:'),
     ('using_list operand', 'add1:2'), ('using_list using_word', 'up1'))
rule('using_word', ('T_BY', 'new0:'), ('T_REFERENCE', 'new0:'), ('T_CONTENT', 'new0:'),
     ('T_VALUE', 'new0:'))
# MOVE: the sending operand and the receiving identifiers.
rule('statement_body',
     ('T_MOVE operand T_TO idents', 'new250:[480:2],4=482'),
     ('T_MOVE T_CORRESPONDING ident T_TO idents', 'new250:[480:3],5=482'))

# IF: the condition (its data references are kept under the condition
# nodes; an unanalysed condition is one word).
COND_WORDS = [t for t in TWORDS if t not in ('T_Identifier_header', 'T_BeginTop', 'T_EndTop')]
rule('statement_body',
     ('T_IF condition', 'new272:[273:[263:2]]'))
rule('condition', ('T_BeginTop cond_items T_EndTop', 'new202:[201:2*]'),
     ('T_BeginTop T_EndTop', 'new202:'), ('T_Condition', 'new202:'))
rule('cond_items', ('data_ref', 'new448:1'), ('cond_items data_ref', 'add1:2'),
     ('T_BeginTop cond_items T_EndTop', 'up2'), ('cond_items T_BeginTop cond_items T_EndTop', 'add1:3*'),
     ('plain_word', 'new448:'), ('cond_items plain_word', 'up1'))
rule('plain_word', *[(t, 'new0:') for t in COND_WORDS])
# Arithmetic: the operands read, the receivers set (read too when there is
# no GIVING phrase); an arithmetic expression keeps its data references.
rule('operands', ('operand', 'new448:1'), ('operands operand', 'add1:2'))
rule('receivers', ('operand', 'new448:1'), ('receivers operand', 'add1:2'), ('receivers T_ROUNDED', 'up1'))
for verb, node, body, word in (('T_ADD', 222, 223, 'T_TO'), ('T_SUBTRACT', 231, 232, 'T_FROM'),
                               ('T_MULTIPLY', 237, 238, 'T_BY'), ('T_DIVIDE', 243, 244, 'T_INTO')):
    # ADD a TO b GIVING c: the addends a and b are one list of operands read.
    given = '[480:2*,4*],6=482' if verb == 'T_ADD' else '2=480,4=480,6=482'
    rule('statement_body',
         ('%s operands %s receivers' % (verb, word), 'new%d:[%d:2=480,4=481]' % (node, body)),
         ('%s operands %s receivers T_GIVING receivers' % (verb, word),
          'new%d:[%d:%s]' % (node, body, given)))
# DIVIDE ... GIVING q REMAINDER r: the remainder is set as the quotient is,
# a child of its own after it.
rule('statement_body',
     ('T_ADD operands T_GIVING receivers', 'new222:[223:2=480,4=482]'),
     ('T_DIVIDE operands T_BY receivers T_GIVING receivers', 'new243:[244:2=480,4=480,6=482]'),
     ('T_DIVIDE operands T_INTO receivers T_GIVING receivers T_REMAINDER receivers',
      'new243:[244:2=480,4=480,6=482,8=482]'),
     ('T_DIVIDE operands T_BY receivers T_GIVING receivers T_REMAINDER receivers',
      'new243:[244:2=480,4=480,6=482,8=482]'),
     ('T_COMPUTE receivers T_EQ expression', 'new228:2=482,[217:[216:4*]]'))
rule('expression', ('data_ref', 'new448:1'), ('expression data_ref', 'add1:2'),
     ('plain_word', 'new448:'), ('expression plain_word', 'up1'),
     ('T_BeginTop', 'new448:'), ('expression T_BeginTop', 'up1'),
     ('T_EndTop', 'new448:'), ('expression T_EndTop', 'up1'))
# DISPLAY and ACCEPT, with the screen position right after the operands
# (AT a line-and-column number, LINE and COLUMN, each item read).
rule('statement_body',
     ('T_DISPLAY operands', 'new326:[675:2=486]'),
     ('T_DISPLAY operands position_items', 'new326:[675:2=490,3]'),
     ('T_ACCEPT ident', 'new325:[674:2=483]'),
     ('T_ACCEPT ident position_items', 'new325:[674:2=483,3]'))
rule('position_items', ('position_item', 'new676:1'), ('position_items position_item', 'add1:2'))
rule('position_item',
     ('T_LINE operand', 'new490:2'), ('T_COLUMN operand', 'new490:2'),
     ('T_AT operand', 'new490:2'), ('T_AT T_LINE operand', 'new490:3'),
     ('T_AT T_COLUMN operand', 'new490:3'))

# PERFORM loops: UNTIL and VARYING keep the data references of their
# condition and the varied identifier with its FROM and BY operands.
rule('statement_body',
     ('T_PERFORM proc_name perform_loop', 'new278:[279:2=489],3'),
     ('T_PERFORM proc_name T_THROUGH proc_name perform_loop', 'new278:[279:2=489,4=489],5'),
     ('T_PERFORM perform_loop', 'new278:2'))
rule('perform_loop',
     ('T_UNTIL condition', 'new280:[263:2]'),
     ('test_phrase T_UNTIL condition', 'new280:[263:3]'),
     ('T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition',
      'new280:[283:2=483,[490:4],[490:6],[263:8]]'),
     ('test_phrase T_VARYING ident T_FROM operand T_BY operand T_UNTIL condition',
      'new280:[283:3=483,[490:5],[490:7],[263:9]]'))
rule('test_phrase', ('T_WITH T_TEST T_BEFORE', 'new0:'), ('T_WITH T_TEST T_AFTER', 'new0:'),
     ('T_TEST T_BEFORE', 'new0:'), ('T_TEST T_AFTER', 'new0:'))
# READ ... INTO, WRITE ... FROM, INITIALIZE.
rule('statement_body',
     ('T_READ ident', 'new338:[677:2=488]'),
     ('T_READ ident read_words', 'new338:[677:2=488]'),
     ('T_READ ident T_INTO ident', 'new338:[677:2=488,[339:4=483]]'),
     ('T_READ ident read_words T_INTO ident', 'new338:[677:2=488,[339:5=483]]'),
     ('T_WRITE ident', 'new342:2=493'),
     ('T_WRITE ident T_FROM ident', 'new342:2=493,[343:4=488]'),
     ('T_INITIALIZE idents', 'new303:2=494'))
# OPEN: each mode with its files; SORT and MERGE: the file they order (the
# name that opens the statement, read), then the files of USING and GIVING
# (the other words of the statement are read and dropped).
rule('statement_body',
     ('T_OPEN open_clauses', 'new327:2*'),
     ('T_SORT sort_items', 'new357:2/488,[363:2*]'),
     ('T_MERGE sort_items', 'new369:2/488,[363:2*]'))
rule('open_clauses', ('open_clause', 'new448:1'), ('open_clauses open_clause', 'add1:2'))
rule('open_clause',
     ('T_INPUT open_files', 'new328:[331:2*]'),
     ('T_OUTPUT open_files', 'new328:[334:2*]'),
     ('T_I_O open_files', 'new328:[329:2*]'),
     ('T_EXTEND open_files', 'new328:[330:2*]'))
rule('open_files', ('word_ref', 'new448:1=488'), ('open_files word_ref', 'add1:2=488'),
     ('open_files open_word', 'up1'))
rule('open_word', *[(t, 'new0:') for t in ('T_WITH', 'T_NO', 'T_REWIND', 'T_REVERSED',
                                           'T_LOCK')])
rule('sort_items', ('sort_files', 'new448:1'), ('sort_word', 'new448:1*'),
     ('sort_items sort_files', 'add1:2'), ('sort_items sort_word', 'up1'))
rule('sort_files', ('T_USING file_refs', 'new364:[479:2*]'),
     ('T_GIVING file_refs', 'new365:[479:2*]'))
rule('file_refs', ('word_ref', 'new448:1'), ('file_refs word_ref', 'add1:2'))
# A name among the words is kept as a file (the first word's alone is taken).
rule('sort_word', *[(t, 'new448:[488:[433:1]]' if t in ('T_Symbol', 'T_Identifier_header') else 'new0:')
                    for t in TWORDS
                    if t not in ('T_USING', 'T_GIVING', 'T_ASCENDING', 'T_DESCENDING', 'T_INPUT',
                                 'T_OUTPUT')])
# The keys of SORT and MERGE (read) and the INPUT and OUTPUT procedures.
rule('sort_items', ('sort_keys', 'new448:1'), ('sort_items sort_keys', 'add1:2'),
     ('sort_procedure', 'new448:1'), ('sort_items sort_procedure', 'add1:2'))
rule('sort_keys', ('sort_order key_is idents', 'new359:3=479'))
rule('sort_order', ('T_ASCENDING', 'new0:'), ('T_DESCENDING', 'new0:'))
for word, node, label in (('T_INPUT', 366, 495), ('T_OUTPUT', 368, 496)):
    rule('sort_procedure',
         ('%s T_PROCEDURE proc_name' % word, 'new%d:3=%d' % (node, label)),
         ('%s T_PROCEDURE T_IS proc_name' % word, 'new%d:4=%d' % (node, label)),
         ('%s T_PROCEDURE proc_name T_THROUGH proc_name' % word,
          'new%d:[367:3=%d,5=%d]' % (node, label, label)),
         ('%s T_PROCEDURE T_IS proc_name T_THROUGH proc_name' % word,
          'new%d:[367:4=%d,6=%d]' % (node, label, label)))
rule('read_words', ('read_word', 'new0:'), ('read_words read_word', 'up1'))
rule('read_word', ('T_NEXT', 'new0:'), ('T_RECORD', 'new0:'), ('T_PRIOR', 'new0:'))

# ENTRY: the entry name and its USING operands.
rule('statement_body',
     ('T_ENTRY T_String_constant', 'new287:[492:2]'),
     ('T_ENTRY T_String_constant T_USING using_list', 'new287:[492:2],4=479'))

# CLOSE: the files.
rule('statement_body', ('T_CLOSE close_files', 'new335:2'))
rule('close_files', ('word_ref', 'new336:1=488'), ('close_files word_ref', 'new336:1,2=488'),
     ('close_files close_word', 'up1'))
rule('close_word', *[(t, 'new0:') for t in ('T_REEL', 'T_UNIT', 'T_FOR', 'T_REMOVAL', 'T_WITH',
                                            'T_NO', 'T_REWIND', 'T_LOCK')])
# SET: the receivers of each item with the value, the step or the switch
# state they are set to.
rule('statement_body', ('T_SET set_items', 'new404:2*'))
rule('set_items', ('set_item', 'new448:1*'), ('set_items set_item', 'add1:2*'))
rule('set_item',
     ('idents T_TO operand', 'new448:1=494,[490:3]'),
     ('idents T_TO set_state', 'new448:[405:1=494,3]'),
     ('idents set_step T_BY operand', 'new448:1=494,2,[490:4]'))
rule('set_state', ('T_ON', 'leaf1'), ('T_OFF', 'leaf1'), ('T_TRUE', 'leaf1'))
rule('set_step', ('T_UP', 'leaf1'), ('T_DOWN', 'leaf1'))
# STRING: the sending operands of each group with its delimiter, the
# receiver and the pointer.
rule('statement_body',
     ('T_STRING string_groups T_INTO ident', 'new288:[289:[290:2*],4=483]'),
     ('T_STRING string_groups T_INTO ident T_POINTER ident', 'new288:[289:[290:2*],4=483,6=493]'),
     ('T_STRING string_groups T_INTO ident T_WITH T_POINTER ident',
      'new288:[289:[290:2*],4=483,7=493]'))
rule('string_groups',
     ('operands T_DELIMITED string_delimiter', 'new448:[291:1=486,3]'),
     ('operands T_DELIMITED T_BY string_delimiter', 'new448:[291:1=486,4]'),
     ('string_groups operands T_DELIMITED string_delimiter', 'add1:[291:2=486,4]'),
     ('string_groups operands T_DELIMITED T_BY string_delimiter', 'add1:[291:2=486,5]'))
rule('string_delimiter', ('operand', 'new292:[490:1]'), ('T_SIZE', 'new292:'))
# UNSTRING: the sending item, its delimiters, each receiver with its
# DELIMITER IN and COUNT IN items, the pointer and the tally.
UNSTRING_TAILS = (('', ''), (' unstring_pointer', ',{}'), (' unstring_tally', ',{}'),
                  (' unstring_pointer unstring_tally', ',{},{}'))
for tail, items in UNSTRING_TAILS:
    n = len(tail.split())
    rule('statement_body',
         ('T_UNSTRING ident T_INTO unstring_targets' + tail,
          'new293:[294:2=488,[297:4*]%s]' % items.format(*range(5, 5 + n))),
         ('T_UNSTRING ident unstring_delimiters T_INTO unstring_targets' + tail,
          'new293:[294:2=488,3,[297:5*]%s]' % items.format(*range(6, 6 + n))))
rule('unstring_delimiters',
     ('T_DELIMITED unstring_delimiter', 'new301:[490:2]'),
     ('T_DELIMITED T_BY unstring_delimiter', 'new301:[490:3]'),
     ('unstring_delimiters T_OR unstring_delimiter', 'add1:[302:[490:3]]'))
rule('unstring_delimiter', ('operand', 'up1'), ('T_ALL ident', 'up2'))
rule('unstring_targets', ('unstring_target', 'new448:1'),
     ('unstring_targets unstring_target', 'add1:2'))
rule('unstring_target', ('ident', 'new298:1=483'), ('ident unstring_phrases', 'new298:1=483,2*'))
rule('unstring_phrases', ('unstring_phrase', 'new448:1'),
     ('unstring_phrases unstring_phrase', 'add1:2'))
rule('unstring_phrase',
     ('T_DELIMITER ident', 'new299:2=483'), ('T_DELIMITER T_IN ident', 'new299:3=483'),
     ('T_COUNT ident', 'new300:2=483'), ('T_COUNT T_IN ident', 'new300:3=483'))
rule('unstring_pointer', ('T_POINTER ident', 'new295:2=493'),
     ('T_WITH T_POINTER ident', 'new295:3=493'))
rule('unstring_tally', ('T_TALLYING ident', 'new296:2=488'),
     ('T_TALLYING T_IN ident', 'new296:3=488'))
# INSPECT: the inspected item (also set by REPLACING and CONVERTING), the
# counters of TALLYING and the operands the phrases read.
rule('statement_body',
     ('T_INSPECT ident', 'new307:2=488'),
     ('T_INSPECT ident inspect_tallying', 'new307:2=488,3'),
     ('T_INSPECT ident inspect_change', 'new307:2=493,3'),
     ('T_INSPECT ident inspect_tallying inspect_change', 'new307:2=493,3,4'))
rule('inspect_tallying', ('T_TALLYING', 'new308:'), ('T_TALLYING inspect_items', 'new308:2*'))
rule('inspect_change',
     ('T_REPLACING', 'new314:'), ('T_REPLACING inspect_items', 'new314:2*'),
     ('T_CONVERTING', 'new319:'), ('T_CONVERTING inspect_items', 'new319:2*'),
     ('inspect_change change_word', 'up1'), ('inspect_change change_word inspect_items', 'add1:3*'))
rule('change_word', ('T_TALLYING', 'new0:'), ('T_REPLACING', 'new0:'), ('T_CONVERTING', 'new0:'))
rule('inspect_items', ('inspect_item', 'new448:1*'), ('inspect_items inspect_item', 'add1:2*'))
rule('inspect_item',
     ('ident T_FOR', 'new448:1=483'),
     ('ident', 'new448:[490:1]'),
     ('constant', 'new448:[490:1]'),
     *[(t, 'new448:') for t in ('T_FOR', 'T_CHARACTERS', 'T_ALL', 'T_LEADING', 'T_FIRST',
                                'T_BEFORE', 'T_AFTER', 'T_INITIAL', 'T_BY', 'T_TO')])
# SEARCH: the table and the VARYING item; each WHEN phrase of SEARCH and
# EVALUATE follows in the sentence as a node of its own with its condition.
rule('statement_body',
     ('T_SEARCH ident', 'new400:2=488'),
     ('T_SEARCH T_ALL ident', 'new400:3=488'),
     ('T_SEARCH ident T_VARYING ident', 'new400:2=488,[401:4=483]'))
# EVALUATE: the subjects.
rule('statement_body', ('T_EVALUATE cond_items', 'new264:[265:[261:[202:[201:2*]]]]'))
rule('statement', ('when_phrase', 'up1'))
rule('when_phrase', ('T_WHEN', 'new267:'),
     ('T_WHEN cond_items', 'new267:[262:[202:[201:2*]]]'))

# ALTER: each pair of procedure names (the paragraph altered and the one it
# proceeds to); a later pair holds the pairs before it.
rule('statement_body', ('T_ALTER alter_pairs', 'new251:2'))
rule('alter_pairs',
     ('proc_name T_TO proc_name', 'new252:1=484,3=484'),
     ('proc_name T_TO T_PROCEED T_TO proc_name', 'new252:1=484,5=484'),
     ('alter_pairs proc_name T_TO proc_name', 'new252:1,2=484,4=484'),
     ('alter_pairs proc_name T_TO T_PROCEED T_TO proc_name', 'new252:1,2=484,6=484'))
# CANCEL: the programs, as literals or identifiers.
rule('statement_body', ('T_CANCEL operands', 'new286:2=505'))
# DELETE, REWRITE ... FROM, RELEASE ... FROM and RETURN ... INTO: the file or
# record and the item written from or read into; their other phrases are
# read as the statement's tail.
rule('statement_body',
     ('T_DELETE ident', 'new349:2=488'),
     ('T_REWRITE ident', 'new347:2=493'),
     ('T_REWRITE ident T_FROM ident', 'new347:2=493,4=488'),
     ('T_RELEASE ident', 'new370:2=493'),
     ('T_RELEASE ident T_FROM ident', 'new370:2=493,4=488'),
     ('T_RETURN ident', 'new371:2=488'),
     ('T_RETURN ident T_RECORD', 'new371:2=488'),
     ('T_RETURN ident T_INTO ident', 'new371:2=488,4=483'),
     ('T_RETURN ident T_RECORD T_INTO ident', 'new371:2=488,5=483'))
# START: the file and the data item of its KEY phrase (pass 2 opens the
# phrase with a Start-for token; the relation words are dropped).
rule('statement_body',
     ('T_START ident', 'new350:2=488'),
     ('T_START ident start_key', 'new350:2=488,3'))
rule('start_key', ('T_Start_for start_words ident', 'new679:[680:3=488]'))
rule('start_words', ('start_word', 'new0:'), ('start_words start_word', 'up1'))
rule('start_word', *[(t, 'new0:') for t in TWORDS
                     if t not in ('T_Identifier_header', 'T_InnerFunc_header', 'T_Start_for')])

# GENERATE, INITIATE and TERMINATE: the report or report group they name.
rule('statement_body',
     ('T_GENERATE ident', 'new353:2=488'),
     ('T_INITIATE idents', 'new354:2=479'),
     ('T_TERMINATE idents', 'new356:2=479'))
# TRANSFORM: the item changed and the two character sets.
rule('statement_body',
     ('T_TRANSFORM ident T_CHARACTERS T_FROM operand T_TO operand',
      'new324:2=493,[490:5],[490:7]'),
     ('T_TRANSFORM ident T_FROM operand T_TO operand', 'new324:2=493,[490:4],[490:6]'))
# USE in the declaratives: the files of an AFTER ... PROCEDURE clause (or
# the open mode it names) and the item of BEFORE REPORTING; the other forms
# are read as words.
rule('statement_body',
     ('T_USE use_words idents', 'new391:[392:[393:3=479]]'),
     ('T_USE use_words T_ON idents', 'new391:[392:[393:4=479]]'),
     ('T_USE use_words use_mode', 'new391:[392:[393:3]]'),
     ('T_USE use_words T_ON use_mode', 'new391:[392:[393:4]]'),
     ('T_USE T_BEFORE T_REPORTING ident', 'new391:[396:4=488]'))
rule('use_words', ('T_AFTER', 'new0:'), ('use_words use_word', 'up1'))
rule('use_word', *[(t, 'new0:') for t in ('T_STANDARD', 'T_ERROR', 'T_EXCEPTION', 'T_PROCEDURE',
                                          'T_BEGINNING', 'T_ENDING', 'T_FILE_token', 'T_REEL',
                                          'T_UNIT', 'T_LABEL', 'T_PROCEDURES')])
rule('use_mode', *[(t, 'leaf1') for t in ('T_INPUT', 'T_OUTPUT', 'T_I_O', 'T_EXTEND')])

# EXAMINE: the item examined (read by TALLYING, set by REPLACING) and its
# mode word (UNTIL for UNTIL FIRST) with the literals; the literals are
# never ALL-literals, so that ALL is read as the mode.
EXAMINE_LITS = [('T_Numeric_Constants', 'new434:1'), ('T_String_constant', 'new434:1'),
                *[(t, 'new434:[436:1]') for t in ('T_ZERO', 'T_SPACE', 'T_HIGH_VALUE',
                                                 'T_LOW_VALUE', 'T_QUOTE')]]
rule('examine_lit', *EXAMINE_LITS)
rule('statement_body',
     ('T_EXAMINE ident examine_tally', 'new320:2=488,3'),
     ('T_EXAMINE ident examine_tally_replacing', 'new320:2=483,3'),
     ('T_EXAMINE ident examine_replace', 'new320:2=483,3'))
rule('examine_tally',
     ('T_TALLYING examine_mode examine_lit', 'new322:2,3'),
     ('T_TALLYING T_UNTIL T_FIRST examine_lit', 'new322:2,4'))
rule('examine_tally_replacing',
     ('T_TALLYING examine_mode examine_lit examine_by', 'new322:2,3,4'),
     ('T_TALLYING T_UNTIL T_FIRST examine_lit examine_by', 'new322:2,4,5'))
rule('examine_by', ('T_REPLACING T_BY examine_lit', 'new323:3'))
rule('examine_replace',
     ('T_REPLACING examine_mode examine_lit T_BY examine_lit', 'new321:2,3,5'),
     ('T_REPLACING T_FIRST examine_lit T_BY examine_lit', 'new321:2,3,5'),
     ('T_REPLACING T_UNTIL T_FIRST examine_lit T_BY examine_lit', 'new321:2,4,6'))
rule('examine_mode', ('T_ALL', 'leaf1'), ('T_LEADING', 'leaf1'))
# READY: the item or literal it names.
rule('statement_body',
     ('T_READY ident', 'new390:2=488'),
     ('T_READY T_String_constant', 'new390:2'))
# USE GLOBAL: the GLOBAL word before the AFTER or BEFORE REPORTING clause.
rule('statement_body',
     ('T_USE T_GLOBAL use_words idents', 'new391:2,[392:[393:4=479]]'),
     ('T_USE T_GLOBAL use_words T_ON idents', 'new391:2,[392:[393:5=479]]'),
     ('T_USE T_GLOBAL use_words use_mode', 'new391:2,[392:[393:4]]'),
     ('T_USE T_GLOBAL use_words T_ON use_mode', 'new391:2,[392:[393:5]]'),
     ('T_USE T_GLOBAL T_BEFORE T_REPORTING ident', 'new391:[395:2,5=488]'))
# USE FOR DEBUGGING: each procedure, file or item named, ALL PROCEDURES and
# ALL REFERENCES OF an item.
rule('statement_body',
     ('T_USE T_FOR T_DEBUGGING debug_targets', 'new391:[397:4*]'),
     ('T_USE T_FOR T_DEBUGGING T_ON debug_targets', 'new391:[397:5*]'),
     ('T_USE T_DEBUGGING debug_targets', 'new391:[397:3*]'),
     ('T_USE T_DEBUGGING T_ON debug_targets', 'new391:[397:4*]'))
rule('debug_targets', ('debug_target', 'new448:1'), ('debug_targets debug_target', 'add1:2'))
rule('debug_target',
     ('ident', 'new686:1=488'),
     ('T_ALL T_PROCEDURES', 'new686:[398:2]'),
     ('T_ALL ident', 'new686:[398:2=488]'),
     ('T_ALL T_REFERENCES ident', 'new686:[398:3=488]'),
     ('T_ALL T_REFERENCES T_OF ident', 'new686:[398:4=488]'))

# ---- output ----
nonterminals = []
for lhs, _, _ in R:
    if lhs not in nonterminals:
        nonterminals.append(lhs)

actions = {}
rows = []
lines = []
lines.append('/*\n * The COBOL grammar of the tree-building pass, written by make_grammar.py.\n'
             ' *\n * Its input is the token stream of the syntax pass; its terminals are the\n'
             ' * keyword ids of the syntax tree. Every rule names its tree-building action\n'
             ' * (actions.def). Programs, the sections and paragraphs of the environment\n'
             ' * division, data-description entries and the statements of the procedure\n'
             ' * division are structured; the words of a paragraph or a statement outside\n'
             ' * the clauses and phrases kept are read as runs of words.\n */')
lines.append('%{\n#ifndef ACT\n#define ACT(n)\n#endif\n%}\n')
for t in sorted(terminals, key=terminals.get):
    lines.append('%%token %s %d' % (t, terminals[t]))
lines.append('')
lines.append('%nonassoc LOW')
lines.append('%right T_Div_h T_E_OF_PROG')
# The shift/reduce conflicts are resolved by shifting: a statement takes the
# longest phrase it can (REMAINDER after GIVING, ...) before its tail.
lines.append('%expect 5526')
lines.append('%start top\n\n%%\n')
current = None
for lhs, rhs, kind in R:
    prec = ''
    if kind and '%prec' in kind:
        kind, prec = kind.split(' %prec ')
        prec = ' %prec ' + prec
    body = ' '.join(rhs)
    if kind is None:
        act = ''
    else:
        pattern = ''.join('K' if s in terminals or s == 'error' else 'S' for s in rhs) or '-'
        key = (pattern, kind)
        if key not in actions:
            actions[key] = len(actions)
            rows.append((actions[key], pattern, kind))
        act = ' { ACT(%d) }' % actions[key]
    sep = '    :' if lhs != current else '    |'
    if lhs != current:
        if current is not None:
            lines.append('    ;\n')
        lines.append(lhs)
        current = lhs
    lines.append('%s %s%s%s' % (sep, body, prec, act))
lines.append('    ;\n')
open(os.path.join(HERE, 'cobol3.y'), 'w').write('\n'.join(lines))
with open(os.path.join(HERE, 'actions.def'), 'w') as f:
    f.write('# The tree-building actions of the grammar (written by make_grammar.py):\n'
            '# number, pattern (K terminal, S nonterminal, - empty), action.\n')
    for n, p, k in rows:
        f.write('%-5d %-12s %s\n' % (n, p, k))
print(len(R), 'rules', len(rows), 'actions')
