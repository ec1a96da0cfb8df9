// The inline character fetch of the parser's productions.
#pragma once

#include "markscan/parser.h"

namespace RAVAZ {

// The next unit without crossing the end of an input layer; END at the end of the input.
inline int CWynDocParserBaseImpl::getc() {
    if (++m_pos >= m_end && !refillPlain()) return END;
    int c = m_buf[m_pos];
    ++m_column;
    if (c == '\n' || c == '\r') return lineEnd(c);
    return c;
}

}  // namespace RAVAZ
