// Recursion of a transformation is bounded by the stack the calling thread
// has left, whatever its size: every nested template, instruction block and
// expression operand passes a check.
#pragma once

namespace RAVAZ {

// Throws the recursion error (8192, "templates nest too deeply") when less
// than the reserve is left on the calling thread's stack.
void checkStackRoom();

}  // namespace RAVAZ
