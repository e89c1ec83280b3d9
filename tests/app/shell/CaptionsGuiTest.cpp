#include "support/MainWindowFixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>

#include <set>
#include <string>

using namespace vendral;
using vendral::testing::MainWindowFixture;
using vendral::testing::ScriptedDialogs;

namespace {

constexpr int Unbounded = 100000;

// Whether a text, wrapped at word boundaries as its control wraps it, lies within the area.
bool fitsWrapped(const QFont& font, const QRect& area, const QString& text, int alignment = Qt::AlignLeft)
{
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, area.width(), Unbounded),
                                                         alignment | Qt::TextWordWrap, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

// The area a text box lays its text out in: inside its frame and its document's margin, less the
// cursor's width at the right.
QRect textArea(const TextBox* box)
{
    const int margin = static_cast<int>(box->document()->documentMargin());
    return box->contentsRect().adjusted(margin, margin, -margin - box->cursorWidth(), -margin);
}

// Every caption and text of the main window measured with the font it is shown in, at every moment
// the test looks (each box shown and each guidance text written); what does not fit is collected.
class Captions : public MainWindowFixture {
protected:
    // Measures at every message box, then answers as the scripted seam does.
    class MeasuringDialogs : public ScriptedDialogs {
    public:
        explicit MeasuringDialogs(Captions& test) : test_(test) {}
        int messageBox(QWidget* parent, const QString& prompt, int style, const QString& title) override
        {
            test_.measureAll();
            return ScriptedDialogs::messageBox(parent, prompt, style, title);
        }

    private:
        Captions& test_;
    };

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (TextBox* box : guidanceBoxes())
            QObject::connect(box, &QPlainTextEdit::textChanged, [this, box] { measureGuidance(box); });
        measureAll();
    }

    std::vector<TextBox*> guidanceBoxes() const
    {
        return {form->Text3, form->Text4, form->Text5, form->Text6, form->Text7};
    }

    void miss(const QWidget* w, const QString& text)
    {
        misfits.insert(w->objectName().toStdString() + ": " + text.toStdString());
    }

    void measureGuidance(TextBox* box)
    {
        if (!box->Text().isEmpty() && !fitsWrapped(box->font(), textArea(box), box->Text()))
            miss(box, box->Text());
    }

    void measureAll()
    {
        Form1& f = *form;
        // The boxes' own layout agrees: a text that fits leaves nothing to scroll to.
        QApplication::processEvents();
        for (TextBox* box : guidanceBoxes()) {
            measureGuidance(box);
            if (box->isVisible() && box->verticalScrollBar()->maximum() > 0)
                miss(box, box->Text());
        }
        // Labels wrap within their boxes; Label2 is one line high, its letters may not be cut.
        for (const Label* label : {f.Label1, f.Label3})
            if (label->isVisible() && !fitsWrapped(label->font(), label->contentsRect(), label->Caption()))
                miss(label, label->Caption());
        const QFontMetrics inset(f.Label2->font());
        const QRect ink = inset.tightBoundingRect(f.Label2->Caption());
        const int baseline =
            (f.Label2->alignment() & Qt::AlignBottom) ? f.Label2->height() - inset.descent() : inset.ascent();
        if (inset.horizontalAdvance(f.Label2->Caption()) > f.Label2->contentsRect().width() ||
            baseline + ink.top() < 0 || baseline + ink.bottom() >= f.Label2->height())
            miss(f.Label2, f.Label2->Caption());
        // Buttons and check boxes wrap their captions in the space their painting gives them.
        for (const CommandButton* b :
             {f.Command1, f.Command2, f.Command8, f.Command3, f.Command4, f.Command5, f.Command17})
            if (!fitsWrapped(b->font(), b->rect().adjusted(3, 2, -3, -2), b->Caption(), Qt::AlignCenter))
                miss(b, b->Caption());
        for (const CheckBox* c : {f.Check1, f.Check2, f.Check3}) {
            const int indicator = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c);
            if (!fitsWrapped(c->font(), c->rect().adjusted(indicator + 6, 0, 0, 0), c->Caption()))
                miss(c, c->Caption());
        }
        // One-line boxes: the counters at their largest, the threshold and its caption.
        const std::vector<std::pair<const TextBox*, QString>> oneLine = {{f.Text1, QStringLiteral(" 500")},
                                                                         {f.Text2, QStringLiteral(" 500")},
                                                                         {f.Text8, f.Text8->Text()},
                                                                         {f.Text10, f.Text10->Text()}};
        for (const auto& [box, text] : oneLine) {
            const QFontMetrics m(box->font());
            const QRect area = textArea(box);
            if (m.horizontalAdvance(text) > area.width() || m.height() > area.height())
                miss(box, text);
        }
    }

    std::set<std::string> misfits;
    MeasuringDialogs measuring{*this};
};

// Texts that a box of the specified size cannot hold at the specified font size; their boxes scroll.
const std::set<std::string> tooLongForTheirBox = {
    "Text7: It is the number of twists in each street segment from one line to any other summed over all "
    "lines. It can be computed for a fixed number N of lines away from the line in question",
};

TEST_F(Captions, EveryCaptionAndGuidanceTextFitsItsBox)
{
    Form1& f = *form;
    EXPECT_EQ(QFontInfo(f.Text3->font()).family(), QStringLiteral("Liberation Sans Narrow"));

    f.Command15->click();
    f.Command16->click();
    fix();
    traceLine(1500, 1500, 6000, 1500);
    traceLine(3000, 500, 3000, 6000);
    traceLine(5000, 500, 5000, 6000);
    traceLine(4000, 4000, 4010, 4010);
    f.Command2->click();
    f.Command8->click();
    measureAll();
    f.Check2->click();
    f.Command8->click();
    measureAll();
    measuring.answer({AnswerNo, AnswerNo, AnswerYes, AnswerNo, AnswerNo, AnswerNo, AnswerYes});
    f.Command1->click();
    f.Command2->click();
    f.Command3->click();
    f.Command4->click();
    measureAll();
    f.Command5->click();

    QTemporaryDir folder;
    QImage wide(900, 300, QImage::Format_RGB32);
    wide.fill(Qt::white);
    const QString map = folder.filePath(QStringLiteral("wide.bmp"));
    ASSERT_TRUE(wide.save(map, "BMP"));
    measuring.chooseFile(map);
    f.mnuOpen->trigger();
    measureAll();

    std::set<std::string> unexpected;
    for (const std::string& m : misfits)
        if (!tooLongForTheirBox.count(m))
            unexpected.insert(m);
    for (const std::string& m : unexpected)
        ADD_FAILURE() << "cut: " << m;
    EXPECT_GE(measuring.boxes.size(), 10u);
}

TEST_F(Captions, TheCountersDoNotTakeTheKeyboardAtStartUp)
{
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    const QWidget* focus = QApplication::focusWidget();
    EXPECT_NE(focus, form->Text1);
    EXPECT_NE(focus, form->Text2);
}

} // namespace
