/*
 * Form1's Command9 and Command11 click handlers; both bodies are empty.
 */
#include "shell/Form1.h"

namespace vendral {

void Form1::Command9_Click() {}
void Form1::Command11_Click() {}

}  // namespace vendral
