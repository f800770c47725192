/*
 * The dialog makes a lens profile from photos of a chessboard and saves it to the lens folder.
 * start() copies the inputs and runs CalibrateLens on a worker thread, which posts progressed()
 * and finally ended() back to the dialog's thread. ended() joins the thread and keeps the result
 * in made_, from which profile() and save() work. The stop flag is the one thing both threads
 * share while a run goes on. showState() sets the controls and follows each change of the run, the
 * photos or the result.
 */
#include "dialogs/lens_calibration_dialog.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "dialogs/button_row.h"
#include "document/atomic_file.h"
#include "document/lens_file.h"
#include "document/prompt.h"
#include "geometry/number_format.h"

namespace vmd {

LensCalibrationDialog::LensCalibrationDialog(const QString& lensFolder, const QString& boardPdf, Prompter& prompter,
                                             PhotoChooser chooser, QWidget* parent)
    : QDialog(parent), lensFolder_(lensFolder), prompter_(prompter), chooser_(std::move(chooser)) {
    setObjectName(QStringLiteral("lensCalibrationDialog"));
    setWindowTitle(QStringLiteral("レンズ補正の作成"));

    auto* intro = new QLabel(
        QStringLiteral("印刷したチェスボードを、補正したいカメラで 10～20 枚撮ってください。"
                       "向きと距離を変え、画面の隅にも写るようにします。ズームは計測に使う写真と同じにします。"),
        this);
    intro->setWordWrap(true);
    auto* board = new QLabel(this);
    board->setObjectName(QStringLiteral("boardLabel"));
    board->setWordWrap(true);
    board->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With no board file beside the program the label gives advice on printing one to scale
    // instead of a path.
    board->setText(QFileInfo::exists(boardPdf)
                       ? QStringLiteral("印刷用のチェスボード (9×6, 25 mm): %1").arg(QDir::toNativeSeparators(boardPdf))
                       : QStringLiteral("チェスボードは 100% の倍率で印刷し、升目の大きさを定規で確かめてください。"));

    columns_ = new QSpinBox(this);
    columns_->setObjectName(QStringLiteral("columnsSpin"));
    columns_->setRange(2, 50);
    // The start values, 9 × 6 inner corners and 25 mm squares, match the board named in the label
    // above, so a user who prints that one need not change them.
    columns_->setValue(9);
    rows_ = new QSpinBox(this);
    rows_->setObjectName(QStringLiteral("rowsSpin"));
    rows_->setRange(2, 50);
    rows_->setValue(6);
    square_ = new QDoubleSpinBox(this);
    square_->setObjectName(QStringLiteral("squareSpin"));
    square_->setRange(1, 1000);
    square_->setDecimals(1);
    square_->setValue(25);
    square_->setSuffix(QStringLiteral(" mm"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("内側の角の数 (横 × 縦)"), this), 0, 0);
    auto* size = new QHBoxLayout;
    size->addWidget(columns_);
    size->addWidget(new QLabel(QStringLiteral("×"), this));
    size->addWidget(rows_);
    size->addStretch();
    grid->addLayout(size, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("升目の一辺"), this), 1, 0);
    grid->addWidget(square_, 1, 1);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("photoList"));
    list_->setMinimumHeight(120);
    choose_ = new QPushButton(QStringLiteral("写真を選ぶ(&P)..."), this);
    choose_->setObjectName(QStringLiteral("chooseButton"));
    start_ = new QPushButton(QStringLiteral("作成(&M)"), this);
    start_->setObjectName(QStringLiteral("startButton"));
    stop_ = new QPushButton(QStringLiteral("中止(&A)"), this);
    stop_->setObjectName(QStringLiteral("stopButton"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    // A range of 0 to 1 draws an empty bar; 0 to 0 would make Qt show its moving busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    auto* run = new QHBoxLayout;
    run->addWidget(choose_);
    run->addWidget(start_);
    run->addWidget(progress_, 1);
    run->addWidget(stop_);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("resultLabel"));
    result_->setWordWrap(true);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("warningLabel"));
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color: #c00000;"));
    make_ = new QLineEdit(this);
    make_->setObjectName(QStringLiteral("makeEdit"));
    model_ = new QLineEdit(this);
    model_->setObjectName(QStringLiteral("modelEdit"));
    auto* camera = new QGridLayout;
    camera->addWidget(new QLabel(QStringLiteral("メーカー"), this), 0, 0);
    camera->addWidget(make_, 0, 1);
    camera->addWidget(new QLabel(QStringLiteral("機種"), this), 1, 0);
    camera->addWidget(model_, 1, 1);

    save_ = new QPushButton(QStringLiteral("保存(&S)"), this);
    save_->setObjectName(QStringLiteral("saveButton"));
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("closeButton"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(board);
    layout->addLayout(grid);
    layout->addWidget(list_);
    layout->addLayout(run);
    layout->addWidget(result_);
    layout->addWidget(warning_);
    layout->addLayout(camera);
    layout->addLayout(ButtonRow({save_, close_}));
    resize(560, 520);

    connect(choose_, &QPushButton::clicked, this, &LensCalibrationDialog::choosePhotos);
    connect(start_, &QPushButton::clicked, this, &LensCalibrationDialog::start);
    connect(stop_, &QPushButton::clicked, this, [this] {
        // Only asks the worker to stop and does not wait, so the window stays responsive; the
        // controls change when ended() arrives. The pointer is null until the first start.
        if (stopRequested_) stopRequested_->store(true);
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        // An empty path means nothing was saved, and the dialog then stays open so that the names
        // can be corrected or the save tried again.
        if (!save().isEmpty()) accept();
    });
    connect(close_, &QPushButton::clicked, this, &LensCalibrationDialog::reject);
    showState();
}

// Destroying a std::thread that is still joinable ends the program, so the worker is stopped and
// joined before the members go.
LensCalibrationDialog::~LensCalibrationDialog() { stopWorker(); }

void LensCalibrationDialog::setPhotos(const QStringList& photos) {
    // The full paths are kept here for the calibration; the list shows file names only. A result
    // already made is left alone until the next start.
    photos_ = photos;
    list_->clear();
    for (const QString& p : photos_) list_->addItem(QFileInfo(p).fileName());
    showState();
}

void LensCalibrationDialog::choosePhotos() {
    if (!chooser_) return;
    const QStringList chosen = chooser_();
    // An empty answer from the chooser keeps the photos chosen before.
    if (!chosen.isEmpty()) setPhotos(chosen);
}

void LensCalibrationDialog::start() {
    if (running() || photos_.isEmpty()) return;
    // The two counts are passed as one text, for example "9x6", with the square's side in
    // millimetres beside it. Sizes the parser does not accept end the start before anything has
    // changed.
    const std::optional<ChessboardSpec> board = ParseBoardSize(
        std::to_string(columns_->value()) + "x" + std::to_string(rows_->value()), square_->value());
    if (!board) return;
    // The old result goes first, so a run that fails or is stopped leaves nothing to save.
    made_.reset();
    result_->setText(QStringLiteral("チェスボードを探しています..."));
    warning_->clear();
    progress_->setRange(0, static_cast<int>(photos_.size()));
    progress_->setValue(0);
    // Each run gets a flag of its own: one left at true by an earlier stop would end the new run
    // at its first progress call.
    stopRequested_ = std::make_shared<std::atomic<bool>>(false);
    // The worker gets its own copy of the paths, and of the board size below, so it reads no
    // widget and no member of the dialog.
    const std::vector<QString> photos(photos_.begin(), photos_.end());
    // The worker reaches the dialog only through queued calls, which Qt drops once the
    // dialog is gone; the stop flag is shared so that it outlives either side.
    QPointer<LensCalibrationDialog> self(this);
    const auto stop = stopRequested_;
    worker_ = std::thread([self, stop, photos, chessboard = *board] {
        std::string why;
        std::optional<CalibrationResult> r = CalibrateLens(
            photos, chessboard,
            [self, stop](int done, int total) {
                // Queued and not blocking: the dialog's thread may be waiting in join() at this
                // moment, and a call that waited for it would leave both stuck.
                QMetaObject::invokeMethod(
                    self.data(), [self, done, total] { if (self) self->progressed(done, total); },
                    Qt::QueuedConnection);
                // False tells CalibrateLens to give up, so a stop takes effect at the next
                // progress call and not at once.
                return !stop->load();
            },
            &why);
        // Posted after the progress calls from the same thread to the same object, so ended() runs
        // once those have been handled. The lambda is mutable because the result is moved out of
        // it.
        QMetaObject::invokeMethod(
            self.data(),
            [self, r = std::move(r), why = QString::fromStdString(why)]() mutable {
                if (self) self->ended(std::move(r), why);
            },
            Qt::QueuedConnection);
    });
    showState();
}

void LensCalibrationDialog::progressed(int done, int total) {
    progress_->setRange(0, total);
    progress_->setValue(done);
}

void LensCalibrationDialog::ended(std::optional<CalibrationResult> result, QString why) {
    // The worker posted this call as its last step, so the wait is short. The join is needed
    // before another start, since assigning to a joinable std::thread ends the program.
    // stopWorker() may have joined already, hence the test.
    if (worker_.joinable()) worker_.join();
    made_ = std::move(result);
    if (!made_) {
        result_->setText(QStringLiteral("レンズ補正を作れませんでした: %1").arg(why));
        progress_->setValue(0);
    } else {
        const LensProfile& p = made_->Profile;
        QString text = QStringLiteral("再投影誤差: %1 画素 (%2 / %3 枚の写真を使用, %4×%5)")
                           .arg(QString::fromStdString(FormatFixed(p.ReprojectionError, 3)))
                           .arg(made_->PhotosUsed)
                           .arg(photos_.size())
                           .arg(p.Width)
                           .arg(p.Height);
        // Each text has the form "path: reason" and is cut at the first colon followed by a space.
        // "C:/p/a.jpg: too dark" becomes "a.jpg: too dark", as the colon of the drive has no space
        // after it. The second section runs to the end, so a reason that itself holds ": " stays
        // whole.
        for (const QString& unused : made_->Unused) text += QStringLiteral("\n使わなかった写真: ") + QFileInfo(unused.section(QStringLiteral(": "), 0, 0)).fileName() + QStringLiteral(": ") + unused.section(QStringLiteral(": "), 1);
        result_->setText(text);
        QStringList warnings;
        // A large error only warns; the result can still be saved.
        if (p.ReprojectionError > kReprojectionWarning)
            warnings << QStringLiteral("再投影誤差が 1 画素を超えています。この補正データでは計測が正確になりません。"
                                       "ピントの合った写真を、向きと位置を変えて撮り直してください。");
        // Pictures find their profile by these names: without them it is never used.
        if (p.Make.empty() && p.Model.empty())
            warnings << QStringLiteral("写真にカメラの機種名 (EXIF) がありません。メーカーと機種を入力してください。");
        warning_->setText(warnings.join(QLatin1Char('\n')));
        // A successful run overwrites whatever was typed into these boxes with the names from the
        // photos; a failed one leaves them as they are.
        make_->setText(QString::fromStdString(p.Make));
        model_->setText(QString::fromStdString(p.Model));
    }
    showState();
    // Sent last, so a receiver finds the thread joined, the result stored and the controls up to
    // date.
    emit calibrationEnded();
}

std::optional<LensProfile> LensCalibrationDialog::profile() const {
    if (!made_) return std::nullopt;
    LensProfile p = made_->Profile;
    // The names come from the boxes and not from the calibration, so the user's corrections are
    // what gets saved. Text of blanks only counts as empty.
    p.Make = make_->text().trimmed().toStdString();
    p.Model = model_->text().trimmed().toStdString();
    return p;
}

QString LensCalibrationDialog::save() {
    const std::optional<LensProfile> p = profile();
    if (!p) return {};
    // One of the two names is enough; only a profile with neither is refused.
    if (p->Make.empty() && p->Model.empty()) {
        prompter_.Warn("カメラのメーカーと機種を入力してください. 写真はこの名前で補正データを探します.");
        return {};
    }
    const std::string folder = lensFolder_.toStdString();
    const std::string path = folder + "/" + LensFileName(*p);
    try {
        std::error_code ec;
        // The error code keeps a failure here from throwing; if the folder is not there
        // afterwards, it is left to the write below to fail.
        std::filesystem::create_directories(folder, ec);
        WriteFileAtomically(path, EncodeLensProfile(*p));
    } catch (const std::exception& e) {
        prompter_.Warn(e.what());
        return {};
    }
    prompter_.Inform("レンズ補正データを保存しました.\n" + path);
    return QString::fromStdString(path);
}

void LensCalibrationDialog::reject() {
    // Closing while it runs stops the calibration first.
    stopWorker();
    QDialog::reject();
}

void LensCalibrationDialog::stopWorker() {
    // The flag is set before the join; the other way round the window would hang until the whole
    // calibration was done. Does nothing harmful when no run was ever started, and must not be
    // called from the worker, which cannot join itself.
    if (stopRequested_) stopRequested_->store(true);
    if (worker_.joinable()) worker_.join();
}

void LensCalibrationDialog::showState() {
    // During a run only the stop button of these controls is enabled, which keeps the photos and
    // board size on screen the same as those the worker was given. Otherwise starting needs at
    // least one photo and saving needs a result.
    const bool busy = running();
    choose_->setEnabled(!busy);
    start_->setEnabled(!busy && !photos_.isEmpty());
    stop_->setEnabled(busy);
    save_->setEnabled(!busy && made_.has_value());
    columns_->setEnabled(!busy);
    rows_->setEnabled(!busy);
    square_->setEnabled(!busy);
}

}  // namespace vmd
