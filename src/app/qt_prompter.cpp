/*
 * Puts the program's questions, messages and file choices to the user in modal Qt dialogs, so each
 * call blocks until the dialog is closed. Strings are converted between std::string and QString as
 * UTF-8 at this boundary. Where a value is asked for, a cancelled dialog comes back as nullopt.
 */
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/file_dialog_setup.h"
#include "app/gui_prompter.h"

namespace vmd {

namespace {

QString Caption() { return QStringLiteral("Vermada"); }

}  // namespace

bool QtPrompter::AskYesNo(const std::string& text) {
    QMessageBox box(QMessageBox::Information, Caption(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Closing the box without choosing a button counts as No.
    return box.exec() == QMessageBox::Yes;
}

void QtPrompter::Warn(const std::string& text) {
    QMessageBox::warning(parent_, Caption(), QString::fromStdString(text), QMessageBox::Ok);
}

void QtPrompter::Inform(const std::string& text) {
    QMessageBox::information(parent_, Caption(), QString::fromStdString(text), QMessageBox::Ok);
}

std::optional<std::string> QtPrompter::InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial) {
    // Tells a cancelled box from an empty text that was confirmed: the first gives nullopt, the
    // second an empty string.
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, QString::fromStdString(caption),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(initial), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<QString> QtPrompter::askOpenFileName(const QString& caption, const QString& folder,
                                                   const QString& filter) {
    QFileDialog dialog(parent_, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtPrompter::askSaveFileName(const SaveDialogSetup& setup) {
    // Both save questions share one dialog; here the chosen type is dropped.
    const std::optional<SaveChoice> choice = askSaveFileAndType(setup);
    if (!choice) return std::nullopt;
    return choice->file;
}

std::optional<GuiPrompter::SaveChoice> QtPrompter::askSaveFileAndType(const SaveDialogSetup& setup) {
    QFileDialog dialog(parent_, setup.caption, setup.folder, setup.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is returned without a question, so a caller that cares about overwriting
    // has to ask for itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Added only to a name typed without an extension: with "jts", "outline" becomes
    // "outline.jts".
    dialog.setDefaultSuffix(setup.defaultSuffix);
    dialog.selectFile(setup.fileName);
    PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The type is the text of the selected filter entry, not an extension.
    return SaveChoice{dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

}  // namespace vmd
