/*
 * Defines one Form1 button handler and one menu handler, both with empty bodies.
 */
#include "shell/Form1.h"

namespace vendral {

void Form1::Command5_Click() {}
void Form1::mnuClear_Click() {}

}  // namespace vendral
