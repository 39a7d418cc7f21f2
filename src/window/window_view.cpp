// The window's view: its zoom, its language, its place on the screen and
// the settings that keep them.
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "window/Unit1.h"
#include "window/board_drawing.h"
#include "window/window_place.h"

namespace staircase {

namespace {

// The grid's place and its rows at 100 %.
constexpr QRect GridGeometry(280, 8, 109, 265);
constexpr int GridRowHeight = 16;
constexpr int WindowFontPixels = 11;

int Scaled(int pixels, double factor) { return static_cast<int>(std::lround(pixels * factor)); }

}  // namespace

int NextZoom(int percent, int step) {
    const auto at = std::find(ZoomLevels.begin(), ZoomLevels.end(), percent);
    const auto index = at == ZoomLevels.end() ? 0 : at - ZoomLevels.begin();
    const auto next = std::clamp<ptrdiff_t>(index + step, 0, static_cast<ptrdiff_t>(ZoomLevels.size()) - 1);
    return ZoomLevels[static_cast<size_t>(next)];
}

void TForm1::SetZoom(int percent) {
    if (std::find(ZoomLevels.begin(), ZoomLevels.end(), percent) == ZoomLevels.end()) return;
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
    const double zoom = ZoomFactor();
    for (size_t k = 0; k < ZoomLevels.size(); ++k) menu_.Zoom[k]->setChecked(ZoomLevels[k] == settings_.ZoomPercent);
    menu_.ZoomIn->setEnabled(settings_.ZoomPercent != ZoomLevels.back());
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

    // One size for each zoom: nothing to drag into empty space or cut off.
    setFixedSize(width, menuHeight + height);
    clientArea_->update();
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

void TForm1::PlaceBeside(QWidget& tool) const {
    const QPoint beside(x() + frameGeometry().width() + 8, y());
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) {
        tool.move(beside);
        return;
    }
    const QSize frame = tool.frameGeometry().size().expandedTo(tool.size()).expandedTo(tool.sizeHint());
    tool.move(PlaceInside(beside, frame, shownOn->availableGeometry()));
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
