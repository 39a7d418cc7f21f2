// The window's view: its zoom, its language, its place on the screen and
// the settings that keep them.
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "window/Unit1.h"
#include "window/board_drawing.h"
#include "window/distance_chart.h"
#include "window/frame_placement.h"
#include "window/record_panel.h"
#include "window/window_place.h"

namespace staircase {

namespace {

// The grid's place and its rows at 100 %.
constexpr QRect GridGeometry(280, 8, 109, 265);
constexpr int GridRowHeight = 16;
// The training's status line at 100 %: below the board's file letters, left
// of the grid.
constexpr QRect StatusLineGeometry(10, 269, 266, 15);
constexpr int WindowFontPixels = 11;

int Scaled(int pixels, double factor) { return static_cast<int>(std::lround(pixels * factor)); }

}  // namespace

int NextZoom(int percent, int step) {
    const auto at = std::find(ZoomLevels.begin(), ZoomLevels.end(), percent);
    const auto index = at == ZoomLevels.end() ? 0 : at - ZoomLevels.begin();
    const auto next = std::clamp<ptrdiff_t>(index + step, 0, static_cast<ptrdiff_t>(ZoomLevels.size()) - 1);
    return ZoomLevels[static_cast<size_t>(next)];
}

QSize TForm1::FrameAtZoom(int percent) const {
    const double zoom = percent / 100.0;
    const QSize inside(Scaled(ClientWidth, zoom), menuBar_->sizeHint().height() + Scaled(ClientHeight, zoom));
    return inside.grownBy(FrameMargins(*this));
}

bool TForm1::ZoomFits(int percent) const {
    // The smallest level is the window's own size; it is shown even on a
    // screen too small for it.
    if (percent == ZoomLevels.front()) return true;
    const QScreen* shownOn = screen();
    if (!shownOn) return true;
    const QSize available = shownOn->availableGeometry().size();
    const QSize frame = FrameAtZoom(percent);
    return frame.width() <= available.width() && frame.height() <= available.height();
}

void TForm1::SetZoom(int percent) {
    if (std::find(ZoomLevels.begin(), ZoomLevels.end(), percent) == ZoomLevels.end() || !ZoomFits(percent)) return;
    settings_.ZoomPercent = percent;
    const QSize frame = frameGeometry().size() - size();
    ApplyZoom();
    // A window grown near the edge of its screen is moved back onto it.
    if (isVisible() && screen()) {
        const QRect available = screen()->availableGeometry();
        const QRect outer(frameGeometry().topLeft(), size() + frame);
        const int x = std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width()));
        const int y = std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height()));
        if (QPoint(x, y) != outer.topLeft()) move(x, y);
    }
    SaveSettings();
}

void TForm1::ApplyZoom() {
    // A zoom chosen on a larger screen, or at a smaller scale, is lowered
    // until the window fits the screen it is on; the levels that do not fit
    // are off.
    while (!ZoomFits(settings_.ZoomPercent)) settings_.ZoomPercent = NextZoom(settings_.ZoomPercent, -1);
    const double zoom = ZoomFactor();
    for (size_t k = 0; k < ZoomLevels.size(); ++k) {
        menu_.Zoom[k]->setChecked(ZoomLevels[k] == settings_.ZoomPercent);
        menu_.Zoom[k]->setEnabled(ZoomFits(ZoomLevels[k]));
    }
    const int larger = NextZoom(settings_.ZoomPercent, +1);
    menu_.ZoomIn->setEnabled(larger != settings_.ZoomPercent && ZoomFits(larger));
    menu_.ZoomOut->setEnabled(settings_.ZoomPercent != ZoomLevels.front());

    // The canvas keeps the coordinates of 100 % and has a pixel for each
    // pixel of the screen; at 100 % on an ordinary screen it is the plain
    // 400 x 285 image. What it showed is drawn anew: the board, and the
    // per-piece numbers of the shown analysis.
    const double density = zoom * devicePixelRatioF();
    if (!qFuzzyCompare(surface_.devicePixelRatio(), density) || surface_.isNull()) {
        surface_ = QImage(Scaled(ClientWidth, density), Scaled(ClientHeight, density), QImage::Format_RGB32);
        surface_.setDevicePixelRatio(density);
    }
    surface_.fill(ButtonFaceColor());
    FormPaint();
    if (startup_ == TStartup::Ready) DrawShownPieceNumbers();

    const int menuHeight = menuBar_->sizeHint().height();
    const int width = Scaled(ClientWidth, zoom);
    const int height = Scaled(ClientHeight, zoom);
    menuBar_->setGeometry(0, 0, width, menuHeight);
    clientArea_->setGeometry(0, menuHeight, width, height);

    // The grid at the zoom: its place, font and rows, and the column widths
    // as the user or the build left them.
    zooming_ = true;
    QFont font = StringGrid1->font();
    font.setPixelSize(Scaled(WindowFontPixels, zoom));
    StringGrid1->setFont(font);
    StringGrid1->setGeometry(Scaled(GridGeometry.x(), zoom), Scaled(GridGeometry.y(), zoom),
                             Scaled(GridGeometry.width(), zoom), Scaled(GridGeometry.height(), zoom));
    StringGrid1->verticalHeader()->setDefaultSectionSize(Scaled(GridRowHeight, zoom));
    for (int column = 0; column < 2; ++column)
        StringGrid1->setColumnWidth(column, static_cast<int>(std::lround(gridColumnWidths_[column] * zoom)));
    zooming_ = false;
    if (study_.Training()) FitTrainingColumns();
    // The training's status line, below the board beside the grid.
    statusLine_->setFont(font);
    statusLine_->setGeometry(Scaled(StatusLineGeometry.x(), zoom), Scaled(StatusLineGeometry.y(), zoom),
                             Scaled(StatusLineGeometry.width(), zoom), Scaled(StatusLineGeometry.height(), zoom));

    // One size for each zoom: nothing to drag into empty space or cut off.
    setFixedSize(width, menuHeight + height);
    clientArea_->update();
}

void TForm1::RestoreGridColumns() {
    zooming_ = true;
    StringGrid1->setColumnHidden(1, false);
    for (int column = 0; column < 2; ++column)
        StringGrid1->setColumnWidth(column, static_cast<int>(std::lround(gridColumnWidths_[column] * ZoomFactor())));
    zooming_ = false;
}

void TForm1::FitTrainingColumns() {
    // Training hides the totals: their column gives its room to the moves,
    // whose texts may be whole paths.
    zooming_ = true;
    StringGrid1->setColumnHidden(1, true);
    const int usual = static_cast<int>(std::lround((gridColumnWidths_[0] + gridColumnWidths_[1]) * ZoomFactor()));
    StringGrid1->resizeColumnToContents(0);
    StringGrid1->setColumnWidth(0, std::max(usual, StringGrid1->columnWidth(0)));
    zooming_ = false;
}

int TForm1::ZoomedPixels(int pixels) const { return Scaled(pixels, ZoomFactor()); }

void TForm1::SetLanguage(TLanguage language) {
    if (settings_.Language == language && InterfaceLanguage() == language) return;
    settings_.Language = language;
    InstallInterfaceLanguage(language);
    // Qt tells the widgets of the change by a posted event; the window's
    // texts change at once.
    Retranslate();
    SaveSettings();
}

void TForm1::SaveSettings() { SaveWindowSettings(settings_); }

QRect TForm1::AvailableScreen() const {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    return shownOn ? shownOn->availableGeometry() : QRect();
}

QMargins TForm1::ToolFrameMargins(const QWidget& tool) const {
    // Until a tool is framed, its frame is taken to be as the window's.
    const QMargins known = FrameMargins(tool);
    return known.isNull() ? FrameMargins(*this) : known;
}

void TForm1::PlaceBeside(QWidget& tool) const {
    const QRect available = AvailableScreen();
    if (available.isEmpty()) return;
    const QMargins margins = ToolFrameMargins(tool);
    const QSize smallest = tool.minimumSizeHint().expandedTo(tool.minimumSize()).grownBy(margins);
    QList<QRect> taken;
    for (const QWidget* other : {static_cast<const QWidget*>(recordPanel_), static_cast<const QWidget*>(distanceChart_)})
        if (other && other != &tool && other->isVisible()) taken << other->frameGeometry();
    const QRect frame = FrameBeside(frameGeometry(), tool.size().grownBy(margins), smallest, available, taken);
    tool.resize(frame.size().shrunkBy(margins));
    tool.move(frame.topLeft());
}

void TForm1::PlaceOver(QWidget& dialog) const {
    const QRect available = AvailableScreen();
    if (available.isEmpty()) return;
    const QMargins margins = ToolFrameMargins(dialog);
    const QRect frame = FrameOver(frameGeometry(), dialog.size().grownBy(margins), available);
    dialog.resize(frame.size().shrunkBy(margins));
    dialog.move(frame.topLeft());
}

void TForm1::PlaceWindow() {
    const QSize frame = frameGeometry().size().expandedTo(size());
    if (settings_.WindowPlace) {
        if (const QScreen* remembered = QGuiApplication::screenAt(*settings_.WindowPlace)) {
            move(PlaceInside(*settings_.WindowPlace, frame, remembered->availableGeometry()));
            return;
        }
    }
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (shownOn) move(CentredIn(frame, shownOn->availableGeometry()));
}

}  // namespace staircase
