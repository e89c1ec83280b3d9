/*
 * Sets the application's default font to a narrow sans-serif family, keeping the size the platform
 * already gives.
 */
#include "app/toolkit/InterfaceFont.h"

#include <QApplication>
#include <QFont>

namespace vendral {

void useInterfaceFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")});
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

} // namespace vendral
