#include "document/check/pagecheckpanel.h"

#include "document/check/pagecheck.h"
#include "document/editor/editor.h"
#include "platform/messages.h"
#include "platform/moduleloader.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/themeicon.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPromise>
#include <QSplitter>
#include <QTableView>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace platform;

namespace document {

namespace {

// The line and column of the places follow the text this long after an edit.
constexpr int kRefreshMs = 300;
// Shown for the first time, the list takes this part of the editor's height.
constexpr int kListShare = 4;

} // namespace

PageCheckPanel::PageCheckPanel(Editor &editor, Seams &seams, QWidget *parent)
    : QWidget(parent), editor_(editor), seams_(seams)
{
    setObjectName(QStringLiteral("htmlCheck"));
    title_ = new QLabel(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("htmlCheckStatus"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("htmlCheckClose"));
    close_->setIcon(themeIcon(QStringLiteral("window-close")));
    close_->setAutoRaise(true);
    connect(close_, &QToolButton::clicked, this, [this] {
        hide();
        editor_.focusEditor();
    });

    model_ = new CheckMessageModel(this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("htmlCheckList"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list_->installEventFilter(this);
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { go(index.row()); });

    auto *head = new QHBoxLayout;
    head->setContentsMargins(4, 0, 0, 0);
    head->addWidget(title_);
    head->addSpacing(12);
    head->addWidget(status_, 1);
    head->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(head);
    layout->addWidget(list_, 1);

    connect(&watcher_, &QFutureWatcher<CheckedPage>::finished, this, &PageCheckPanel::finished);
    connect(&editor_, &Editor::textChanged, this, &PageCheckPanel::textEdited);
    refresh_.setSingleShot(true);
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &PageCheckPanel::refreshPositions);
    applyTexts();
    hide();
}

PageCheckPanel::~PageCheckPanel() = default;

void PageCheckPanel::applyTexts()
{
    const Settings settings(seams_.system.folders());
    const auto text = [&](Message m) { return readMessage(settings, m); };
    title_->setText(text(Message::HtmlCheck));
    list_->setAccessibleName(title_->text());
    close_->setToolTip(text(Message::HtmlCheckClose));
    close_->setAccessibleName(close_->toolTip());
    model_->setTexts({{text(Message::HtmlCheckLevel), text(Message::HtmlCheckLine), text(Message::HtmlCheckColumn),
                       text(Message::HtmlCheckMessage)},
                      {text(Message::HtmlCheckInfo), text(Message::HtmlCheckWarning), text(Message::HtmlCheckAccess),
                       text(Message::HtmlCheckError)}});
    for (int column = CheckMessageModel::LevelColumn; column < CheckMessageModel::MessageColumn; ++column)
        list_->resizeColumnToContents(column);
}

QString PageCheckPanel::status() const
{
    return status_->text();
}

void PageCheckPanel::say(const QString &text)
{
    status_->setText(text);
}

void PageCheckPanel::check(const QString &documentName)
{
    documentName_ = documentName;
    applyTexts();
    if (!isVisible()) {
        show();
        if (auto *splitter = qobject_cast<QSplitter *>(parentWidget())) {
            const int height = splitter->height();
            splitter->setSizes({height - height / kListShare, height / kListShare});
        }
    }
    if (checking()) {
        again_ = true;
        return;
    }
    start();
}

void PageCheckPanel::start()
{
    const Settings settings(seams_.system.folders());
    outOfDate_ = false;
    marked_ = false;
    editor_.setProblemMarks({});
    model_->setPage(CheckedPage());
    switch (checkRefusal(documentName_, editor_.byteLength())) {
    case CheckRefusal::NotHtml:
        say(readMessage(settings, Message::HtmlCheckNotHtml));
        return;
    case CheckRefusal::TooLarge:
        say(readMessage(settings, Message::HtmlCheckTooLarge));
        return;
    case CheckRefusal::None:
        break;
    }
    // Loaded the first time a page is checked, once for the run.
    const LoadedModule<PageCheckModule> loaded =
        loadModule<PageCheckModule>(seams_.system.folders().modules + QLatin1String(kPageCheckModuleFile),
                                    QStringLiteral("The file is no page check module of this program."));
    if (!loaded.module) {
        say(readMessage(settings, Message::HtmlCheckNoModule).arg(QDir::toNativeSeparators(loaded.path), loaded.error));
        return;
    }
    say(readMessage(settings, Message::HtmlCheckRunning));
    running_ = true;
    editedMeanwhile_ = false;
    PageCheckModule *module = loaded.module;
    const QByteArray copy = editor_.copyOfTextUtf8();
    // The worker holds the copy and the module, which stays loaded, and
    // nothing of the window, which may close before the check ends.
    auto promise = std::make_shared<QPromise<CheckedPage>>();
    promise->start();
    watcher_.setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, module, copy] {
        promise->addResult(placeMessages(copy, module->check(copy)));
        promise->finish();
    });
}

void PageCheckPanel::finished()
{
    if (again_) {
        again_ = false;
        start();
        return;
    }
    running_ = false;
    const CheckedPage page = watcher_.result();
    model_->setPage(page);
    for (int column = CheckMessageModel::LevelColumn; column < CheckMessageModel::MessageColumn; ++column)
        list_->resizeColumnToContents(column);
    const Settings settings(seams_.system.folders());
    // Marks only on the text that was checked; an edit meanwhile moved it.
    outOfDate_ = editedMeanwhile_;
    if (!outOfDate_) {
        QList<Editor::ProblemMark> marks;
        for (const CheckedPage::Place &place : page.places)
            marks.append({place.from, place.to, place.error, QString()});
        for (int row = 0; row < page.messages.size(); ++row) {
            if (const int place = page.placeOf.at(row); place >= 0) {
                QString &tip = marks[place].tip;
                if (!tip.isEmpty())
                    tip += QLatin1Char('\n');
                tip +=
                    model_->levelText(page.messages.at(row).level) + QStringLiteral(": ") + page.messages.at(row).text;
            }
        }
        editor_.setProblemMarks(marks);
        marked_ = true;
    }
    say(outOfDate_                ? readMessage(settings, Message::HtmlCheckChanged)
        : page.messages.isEmpty() ? readMessage(settings, Message::HtmlCheckClean)
                                  : QString());
    emit checked();
}

void PageCheckPanel::textEdited()
{
    if (checking()) {
        editedMeanwhile_ = true;
        return;
    }
    if (!marked_)
        return;
    if (!outOfDate_) {
        outOfDate_ = true;
        say(readMessage(Settings(seams_.system.folders()), Message::HtmlCheckChanged));
    }
    refresh_.start();
}

void PageCheckPanel::refreshPositions()
{
    const QList<qint64> starts = placeStarts();
    QList<QPair<int, int>> positions;
    positions.reserve(starts.size());
    for (const qint64 start : starts)
        positions.append(editor_.lineColumnAt(start));
    model_->setPlacePositions(positions);
}

QList<qint64> PageCheckPanel::placeStarts() const
{
    const CheckedPage &page = model_->page();
    QList<qint64> starts = marked_ ? editor_.problemMarkStarts() : QList<qint64>();
    starts.resize(page.places.size(), -1);
    // A place whose text is gone (or that was never marked) stays where its
    // message pointed.
    for (int row = 0; row < page.messages.size(); ++row) {
        const int place = page.placeOf.at(row);
        if (place >= 0 && starts.at(place) < 0) {
            const QPair<int, int> at = model_->position(row);
            starts[place] = editor_.byteAt(at.first, at.second);
        }
    }
    return starts;
}

void PageCheckPanel::go(int row)
{
    const int place = model_->page().placeOf.value(row, -1);
    if (place < 0)
        return;
    const qint64 at = placeStarts().at(place);
    editor_.selectBytes(at, at);
    list_->selectRow(row);
    list_->scrollTo(model_->index(row, 0));
    editor_.focusEditor();
}

void PageCheckPanel::showNext()
{
    showNeighbour(true);
}

void PageCheckPanel::showPrevious()
{
    showNeighbour(false);
}

void PageCheckPanel::showNeighbour(bool next)
{
    const QList<qint64> starts = placeStarts();
    if (starts.isEmpty())
        return;
    const qint64 caret = next ? editor_.selectionEndByte() : editor_.selectionStartByte();
    // The nearest place on that side; past the last one, round to the first.
    const auto before = [next](qint64 a, qint64 b) { return next ? a < b : a > b; };
    int nearest = -1, first = -1;
    for (int i = 0; i < starts.size(); ++i) {
        if (before(caret, starts[i]) && (nearest < 0 || before(starts[i], starts[nearest])))
            nearest = i;
        if (first < 0 || before(starts[i], starts[first]))
            first = i;
    }
    const int chosen = nearest >= 0 ? nearest : first;
    go(int(model_->page().placeOf.indexOf(chosen)));
}

bool PageCheckPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            go(list_->currentIndex().row());
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            hide();
            editor_.focusEditor();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace document
