/*
 * Runs the program: the main form is loaded, then the event loop runs until it ends.
 */
#include "app/shell/Form1.h"
#include "app/mapwindow/PictureStore.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendral"));
    int result = 0;
    {
        vendral::Form1 form;
        form.Form_Load();
        result = QApplication::exec();
    }
    vendral::unloadPictureStore();
    return result;
}
