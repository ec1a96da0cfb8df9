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
SQLWORDS = [t for t in GWORDS if t != 'T_END_EXEC']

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

# ---- environment division: runs of words ----
rule('environment_division',
     ('T_Div_h T_ENVIRONMENT T_DIVISION T_Period', 'new9:'),
     ('T_Div_h T_ENVIRONMENT T_DIVISION T_Period words_items', 'new9:'))
rule('words_items', ('words_item', 'up1'), ('words_items words_item', 'up1'))
rule('words_item',
     ('T_Sec_h words T_Period', 'new0:'),
     ('T_Par_h words T_Period', 'new0:'),
     ('T_Par_h T_Period', 'new0:'),
     ('words T_Period', 'new0:'),
     ('T_Period', 'new0:'),
     ('error T_Period', 'new0:'))
rule('words', ('word', 'new0:'), ('words word', 'up1'))
rule('word', *[(t, 'new0:') for t in GWORDS])
rule('sql_words', ('sql_word', 'new0:'), ('sql_words sql_word', 'up1'))
rule('sql_word', *[(t, 'new0:') for t in SQLWORDS])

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
     ('T_Sec_h T_SCREEN T_SECTION T_Period', 'new472:'),
     ('T_Sec_h T_SCREEN T_SECTION T_Period record_entries', 'new472:5'),
     ('T_Sec_h T_REPORT T_SECTION T_Period', 'new102:'),
     ('T_Sec_h T_REPORT T_SECTION T_Period report_entries', 'new102:5'),
     ('T_Sec_h T_COMMUNICATION T_SECTION T_Period', 'new0:'),
     ('T_Sec_h T_COMMUNICATION T_SECTION T_Period communication_entries', 'new0:'))
# Entries of the working-storage, linkage, constant and screen sections.
rule('record_entries', ('record_entry', 'new144:1'), ('record_entries record_entry', 'add1:2'),
     ('sql_block', 'new144:'), ('record_entries sql_block', 'up1'))
rule('sql_block', ('T_EXEC sql_words T_END_EXEC', 'new0:'),
     ('T_EXEC sql_words T_END_EXEC T_Period', 'new0:'),
     ('T_EXEC T_END_EXEC', 'new0:'), ('T_EXEC T_END_EXEC T_Period', 'new0:'),
     ('error T_Period', 'new0:'))
# File section: each FD or SD entry with the records that follow it.
rule('file_entries', ('file_entry', 'new93:1'), ('file_entries file_entry', 'add1:2'))
rule('file_entry', ('file_head', 'new94:1'), ('file_head record_entries', 'new94:1,2'))
rule('file_head',
     ('T_FD T_Symbol T_Period', 'new106:[107:2]'),
     ('T_FD T_Symbol words T_Period', 'new106:[107:2]'),
     ('T_SD T_Symbol T_Period', 'new109:2'),
     ('T_SD T_Symbol words T_Period', 'new109:2'))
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
     ('other_clause', 'new149:'), ('entry_body other_clause', 'up1'))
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
rule('usage_word', *[(t, 'leaf1') for t in
                     ('T_BINARY', 'T_COMP', 'T_COMP_1', 'T_COMP_2', 'T_COMP_3', 'T_COMP_4',
                      'T_COMP_5', 'T_DISPLAY', 'T_INDEX', 'T_PACKED_DECIMAL', 'T_POINTER')])
rule('sign_position', ('T_LEADING', 'leaf1'), ('T_TRAILING', 'leaf1'))
rule('value_items', ('value_item', 'new168:1'), ('value_items value_item', 'add1:2'))
rule('value_item', ('literal', 'up1'), ('literal T_THROUGH literal', 'new169:1,3'))
# A value: uniq_name_or_constant over a constant (a number, a literal, a
# signed number as its sign and digits, or a figurative constant).
rule('literal',
     ('T_Numeric_Constants', 'new443:[434:1]'),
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
# Any other clause: a reserved word with the names and literals after it.
rule('other_clause', ('other_keyword', 'up1'), ('other_clause other_operand', 'up1'))
CLAUSE_WORDS = {'T_PICTURE', 'T_USAGE', 'T_SIGN', 'T_LEADING', 'T_TRAILING', 'T_SYNCHRONIZED',
                'T_JUSTIFIED', 'T_BLANK', 'T_VALUE', 'T_RENAMES', 'T_GLOBAL', 'T_EXTERNAL',
                'T_OCCURS', 'T_REDEFINES', 'T_BINARY', 'T_COMP', 'T_COMP_1', 'T_COMP_2',
                'T_COMP_3', 'T_COMP_4', 'T_COMP_5', 'T_DISPLAY', 'T_INDEX', 'T_PACKED_DECIMAL',
                'T_POINTER', 'T_EXEC', 'T_END_EXEC'}
OPERANDS = {'T_Symbol', 'T_Numeric_Constants', 'T_String_constant', 'T_Identifier_header',
            'T_InnerFunc_header', 'T_Pict_string', 'T_Comment_term', 'T_Lp', 'T_Rp',
            'T_ArrLp', 'T_RefLp', 'T_Add', 'T_Sub', 'T_Collon'}
rule('other_keyword', *[(t, 'new0:') for t in GWORDS
                        if t not in CLAUSE_WORDS and t not in OPERANDS])
rule('other_operand', *[(t, 'new0:') for t in sorted(OPERANDS, key=terminals.get)])

# ---- procedure division: sentences as runs of words ----
rule('procedure_division',
     ('procedure_head', 'new183:1'),
     ('procedure_head words_items', 'new183:1'))
rule('procedure_head',
     ('T_Div_h T_PROCEDURE T_DIVISION T_Period', 'new184:'),
     ('T_Div_h T_PROCEDURE T_DIVISION T_USING data_names T_Period', 'new184:[185:5=479]'),
     ('T_Div_h T_PROCEDURE T_DIVISION words T_Period', 'new184:'))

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
             ' * (actions.def). Programs and data-description entries are structured;\n'
             ' * the environment division and the sentences of the procedure division\n'
             ' * are read as runs of words.\n */')
lines.append('%{\n#ifndef ACT\n#define ACT(n)\n#endif\n%}\n')
for t in sorted(terminals, key=terminals.get):
    lines.append('%%token %s %d' % (t, terminals[t]))
lines.append('')
lines.append('%nonassoc LOW')
lines.append('%right T_Div_h T_E_OF_PROG')
lines.append('%expect 46')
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
