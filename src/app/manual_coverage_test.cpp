// The operation manual names every command the program offers: each caption of the menus,
// each control of the tool panel, each key bound to a command and each dialog's title.
// A command added without a word in docs/manual fails here.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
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
    TF001& w = start();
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
    TF001& w = start();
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

}  // namespace
}  // namespace vmd
