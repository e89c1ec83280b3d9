// Statistics > Axial_Map: the statistics window and the handler that fills it.
#include "app/statistics/StatisticsWindow.h"

#include "app/mapwindow/MapView.h"
#include "app/shell/WindowPlaces.h"
#include "app/statistics/StatisticsHandlers.h"
#include "app/toolkit/Colours.h"
#include "app/toolkit/PictureBox.h"
#include "app/toolkit/Units.h"
#include "core/geometry/Intersections.h"
#include "core/model/ProjectModel.h"
#include "core/statistics/AxialStatistics.h"

#include <QApplication>
#include <QLocale>

namespace vendral {

namespace {

// All four boxes share left 120 and width 5295 in the units Move takes; only top and height
// differ.
TextBox* makeStatisticsBox(QWidget* parent, const char* name, const QFont& font, double top, double height)
{
    auto* box = new TextBox(parent, true);
    box->setObjectName(QLatin1String(name));
    box->setFont(font);
    Move(box, 120, top, 5295, height);
    return box;
}

// The four texts with the locale's decimal point. The core writes a one-byte point; a locale whose
// point is anything else gets a stand-in byte, which no sentence contains, replaced afterwards.
AxialStatisticsTexts localisedStatistics(const ProjectModel& m)
{
    const QString point = QLocale().decimalPoint();
    // The point goes straight to the core only when it is a single ASCII character, such as '.' or
    // ',', whose Latin-1 and UTF-8 forms are the same byte.
    const bool oneByte = point.size() == 1 && point.at(0).unicode() < 0x80;
    constexpr char standIn = '\x1f';
    AxialStatisticsTexts texts =
        axialStatistics(segmentsOf(m), m.junctionCount, oneByte ? point.at(0).toLatin1() : standIn);
    if (!oneByte) {
        // For example, U+066B is two UTF-8 bytes; each 0x1f byte becomes those two bytes, and the
        // search resumes at the inserted text, which holds no such byte.
        const std::string utf8 = point.toStdString();
        for (std::string* text : {&texts.text1, &texts.text2, &texts.text3, &texts.text4})
            for (std::size_t at = text->find(standIn); at != std::string::npos; at = text->find(standIn, at))
                text->replace(at, 1, utf8);
    }
    return texts;
}

} // namespace

StatisticsWindow::StatisticsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The object name is the key WindowPlaces keeps positions under, so a reopened window returns
    // to where the deleted one was left.
    setObjectName(QStringLiteral("frmText"));
    setWindowTitle(QStringLiteral("Statistics of the Axial Map"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    resize(unitsToPixels(5535), unitsToPixels(7125));

    QFont font = QApplication::font();
    font.setPointSizeF(9.75);
    // The boxes are stacked with gaps of 105: 120+2895 = 3015 before 3120, 4095 before 4200, 6135
    // before 6240, and the last ends at 6975 inside the 7125 height.
    Text1 = makeStatisticsBox(this, "Text1", font, 120, 2895);
    Text2 = makeStatisticsBox(this, "Text2", font, 3120, 975);
    Text3 = makeStatisticsBox(this, "Text3", font, 4200, 1935);
    Text4 = makeStatisticsBox(this, "Text4", font, 6240, 735);
}

void showAxialStatistics(const MapView& map, OnDemandWindow<StatisticsWindow>& statisticsWindow)
{
    const ProjectModel& m = map.model();
    // With no intersections computed, the inset gets no marks and only Text1 shows, holding the
    // fixed message.
    if (m.intersectionsComputed == 0) {
        StatisticsWindow* window = statisticsWindow.get();
        WindowPlaces::of(map.Picture1).show(window);
        window->Text1->setText(QString::fromUtf8(MissingJunctionsText.data(),
                                                 static_cast<qsizetype>(MissingJunctionsText.size())));
        for (TextBox* box : {window->Text2, window->Text3, window->Text4})
            box->hide();
        return;
    }

    const AxialStatisticsTexts texts = localisedStatistics(m);

    map.Picture2->setFillStyle(0);
    map.Picture2->setFillColor(Red);
    // Marks each junction, rows 1 to junctionCount, with a red circle of radius 60 at columns 3
    // and 4 of its table row.
    for (int k = 1; k <= m.junctionCount; ++k)
        map.insetCircle(m.JunctionTable(k, 3), m.JunctionTable(k, 4), 60.0f, Red);

    StatisticsWindow* window = statisticsWindow.get();
    WindowPlaces::of(map.Picture1).show(window);
    // The boxes are shown again because an earlier call without junctions may have hidden them on
    // this same window.
    for (TextBox* box : {window->Text1, window->Text2, window->Text3, window->Text4})
        box->show();
    // fromStdString reads UTF-8, so a multibyte decimal point survives.
    window->Text1->setText(QString::fromStdString(texts.text1));
    window->Text2->setText(QString::fromStdString(texts.text2));
    window->Text3->setText(QString::fromStdString(texts.text3));
    window->Text4->setText(QString::fromStdString(texts.text4));
}

} // namespace vendral
