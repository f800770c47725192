// The operation manual names every command the program offers: each caption of the menus,
// each control of the tool panel, each key bound to a command and each dialog's title.
// A command added without a word in docs/manual fails here, and so does a reference to a
// section that moved.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

#include "app/app_test_fixture.h"
#include "app/tool_panel.h"

namespace vmd {
namespace {

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The chapters as the reader sees the words: keys written as <kbd>Ctrl</kbd>+<kbd>Z</kbd>
// read "Ctrl+Z".
QString ManualText() {
    const QDir dir(QStringLiteral(VMD_SOURCE_DIR "/docs/manual"));
    QString text;
    for (const QString& name : dir.entryList({QStringLiteral("[0-9][0-9]-*.md")}, QDir::Files, QDir::Name))
        text += ReadText(dir.filePath(name)) + QLatin1Char('\n');
    text.remove(QRegularExpression(QStringLiteral("</?kbd>")));
    return text;
}

// A caption as the manual writes it: without the access key "(&B)" (or "(M)") and the
// dots of a command that opens a dialog.
QString Readable(QString caption) {
    static const QRegularExpression accessKey(QStringLiteral("\\(&?[A-Za-z0-9]\\)"));
    caption.remove(accessKey);
    caption.remove(QStringLiteral("..."));
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

void MenuCaptions(const QMenu* menu, QStringList& out) {
    out << Readable(menu->title());
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) MenuCaptions(a->menu(), out);
        else if (!a->text().isEmpty()) out << Readable(a->text());  // the recent files have none until shown
    }
}

using ManualCoverage = AppFixture;

TEST_F(ManualCoverage, EveryMenuCommandAndItsKeysAreInTheManual) {
    const QString manual = ManualText();
    ASSERT_FALSE(manual.isEmpty()) << "no chapters in docs/manual";
    MainWindow& w = start();
    QStringList captions;
    for (const QAction* top : w.menuBar()->actions())
        if (top->menu()) MenuCaptions(top->menu(), captions);
    ASSERT_TRUE(captions.contains(QStringLiteral("操作マニュアル")));
    for (const QString& caption : captions) EXPECT_TRUE(manual.contains(caption)) << caption.toStdString();
    // Every key of the window, also those without a menu item (Esc).
    for (const QAction* a : w.findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts()) {
            const QString written = key.toString(QKeySequence::PortableText);
            EXPECT_TRUE(manual.contains(written)) << written.toStdString() << " of " << a->text().toStdString();
        }
}

TEST_F(ManualCoverage, EveryControlOfTheToolPanelIsInTheManual) {
    const QString manual = ManualText();
    MainWindow& w = start();
    QStringList words;
    for (const QToolButton* b : w.toolPanel().findChildren<QToolButton*>()) words << b->toolTip() << b->text();
    for (const QCheckBox* c : w.toolPanel().findChildren<QCheckBox*>()) words << c->text() << c->toolTip();
    for (const QLabel* l : w.toolPanel().findChildren<QLabel*>()) words << l->text();
    for (const QGroupBox* g : w.toolPanel().findChildren<QGroupBox*>()) words << g->title() << g->toolTip();
    for (const QComboBox* c : w.toolPanel().findChildren<QComboBox*>()) {
        words << c->toolTip();
        for (int i = 0; i < c->count(); ++i) words << c->itemText(i);
    }
    words.removeAll(QString());
    ASSERT_TRUE(words.contains(QStringLiteral("２点間の距離を求める")));
    for (const QString& word : words) EXPECT_TRUE(manual.contains(word)) << word.toStdString();
}

// The titles are read from the sources, so a new dialog is checked without a change here.
TEST_F(ManualCoverage, EveryDialogTitleIsInTheManual) {
    const QString manual = ManualText();
    static const QRegularExpression title(QStringLiteral("setWindowTitle\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)"));
    QStringList titles;
    for (const char* folder : {"/src/app", "/src/dialogs"}) {
        QDirIterator it(QStringLiteral(VMD_SOURCE_DIR) + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral("_test.cpp"))) continue;
            auto matches = title.globalMatch(ReadText(path));
            while (matches.hasNext()) titles << matches.next().captured(1);
        }
    }
    ASSERT_TRUE(titles.contains(QStringLiteral("環境設定")));
    for (const QString& t : titles) EXPECT_TRUE(manual.contains(t)) << t.toStdString();
}

// "[3.5 節](#base-lines)" must lead to section 3.5: the numbers are pandoc's, counted from
// the headings, so a chapter or section moved in the sources shows here.
TEST(ManualText, ReferencesNameTheSectionsTheyLeadTo) {
    const QDir dir(QStringLiteral(VMD_SOURCE_DIR "/docs/manual"));
    static const QRegularExpression heading(QStringLiteral("^(#{1,3}) (.*?)(?: \\{#([^}]+)\\})?$"));
    QHash<QString, QString> numberOf;
    int counters[3] = {0, 0, 0};
    QString text;
    for (const QString& name : dir.entryList({QStringLiteral("[0-9][0-9]-*.md")}, QDir::Files, QDir::Name)) {
        const QString chapter = ReadText(dir.filePath(name));
        text += chapter;
        bool code = false;
        for (const QString& line : chapter.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("```"))) code = !code;
            const QRegularExpressionMatch m = heading.match(line);
            if (code || !m.hasMatch()) continue;
            const int level = int(m.captured(1).size());
            ++counters[level - 1];
            for (int deeper = level; deeper < 3; ++deeper) counters[deeper] = 0;
            QStringList number;
            for (int i = 0; i < level; ++i) number << QString::number(counters[i]);
            if (!m.captured(3).isEmpty()) numberOf.insert(m.captured(3), number.join(QLatin1Char('.')));
        }
    }
    ASSERT_EQ(numberOf.value(QStringLiteral("trouble")), QStringLiteral("13"));
    static const QRegularExpression reference(QStringLiteral("\\[([0-9.]+) (節|章)\\]\\(#([^)]+)\\)"));
    auto refs = reference.globalMatch(text);
    while (refs.hasNext()) {
        const QRegularExpressionMatch r = refs.next();
        EXPECT_EQ(numberOf.value(r.captured(3), QStringLiteral("(no such section)")).toStdString(),
                  r.captured(1).toStdString())
            << r.captured(0).toStdString();
    }
}

}  // namespace
}  // namespace vmd
