// The guidance panel's start-up advice and the menu-message convention.
#include "app/shell/Form1.h"

namespace vendral {

void Form1::ShowStartAdvice(const QString& firstLine)
{
    writePanel(Text3, 12, firstLine);
    writePanel(Text4, 12, QStringLiteral("IMPORTANT ADVICE TO USERS"));
    writePanel(
        Text5, 10,
        QStringLiteral("This is a generalized space syntax program. It computes both the accessibilities of "
                       "axial lines and their intersections at junctions."));
    writePanel(Text6, 10, QStringLiteral("In short, the accessibilities of the primal and its dual "));
    writePanel(
        Text7, 10,
        QStringLiteral(" This program lets you do space syntax  the traditional way using axial lines - the "
                       "primal problem -  as well as the new way based on junctions or nodes - or the dual "
                       "problem"));
}

void Form1::MenuMessage(const QString& title, const QString& text)
{
    // The message only informs: the command goes on whatever the answer.
    if (Check1->Value() == 0)
        MsgBox(text, StyleQuestion, title, this);
}

} // namespace vendral
