/*
 * Defines three Form1 button click handlers, each of which returns at once without doing anything.
 */
#include "shell/Form1.h"

namespace vendral {

void Form1::Command15_Click() {}
void Form1::Command16_Click() {}
void Form1::Command17_Click() {}

}  // namespace vendral
