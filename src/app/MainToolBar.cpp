/*
 * Builds the main toolbar and paints its icons in code, so no image files are needed.
 * BuildMainToolBar() walks the button list, turns id 0 into a separator, and for the rest gets an
 * icon from ToolIcon() and registers the action with the window. ToolIcon() prepares a transparent
 * 32 x 32 pixmap on which DrawIcon() composes the picture from the small helpers. The helpers
 * share one painter and leave their pen, and some their brush or font, set on it, so each drawing
 * step must choose what it needs.
 */
#include "app/MainToolBar.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"

namespace {

// The palette shared by the icons: kWave is for traces, kInk for outlines and axes, and kBlue for
// most marks and arrows.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 90, 190);
const QColor kGreen(20, 140, 40);
const QColor kRed(200, 30, 30);
const QColor kWave(200, 140, 0);
const QColor kPaper(250, 250, 240);
const QColor kFolder(235, 190, 80);

// Round caps reach half the pen's width past each end of a line, which matters for strokes close
// to the icon's edge.
QPen Pen(const QColor& colour, double width = 2.0) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A small seismogram across the icon at height y, amplitude a.
void Wave(QPainter& p, double y, double a, double x0 = 3, double x1 = 29, double cycles = 3) {
    QPainterPath path;
    // 40 straight pieces approximate the curve, with t running from 0 to 1. By default x goes from
    // 3 to 29, so t = 0.5 falls on x = 16.
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double x = x0 + (x1 - x0) * t;
        // The last factor is an envelope: 0.4 at both ends and 1 in the middle, so the trace never
        // leaves y - a to y + a. The minus sign makes positive values point up, since y grows
        // downwards.
        const double v = y - a * std::sin(t * cycles * 2 * M_PI) * (0.4 + 0.6 * std::sin(t * M_PI));
        if (i == 0)
            path.moveTo(x, v);
        else
            path.lineTo(x, v);
    }
    p.setPen(Pen(kWave, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Draws the shaft, then a filled head with its tip at the end point, 6 long and 8 wide. From (14,
// 22) to (3, 22) the direction is (-1, 0), which puts the other two corners at (9, 18) and (9,
// 26).
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(Pen(colour, 2.0));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    // Two equal points give no direction, and the division below would be by zero.
    if (len <= 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << to << to - u * 6 + n * 4 << to - u * 6 - n * 4;
    p.setBrush(colour);
    p.setPen(Pen(colour, 1.0));
    p.drawPolygon(head);
    // Otherwise ellipses and rectangles drawn later would be filled with the arrow's colour.
    p.setBrush(Qt::NoBrush);
}

// The size is in pixels rather than points, so the text fits its place in the icon whatever the
// screen's resolution.
void Letter(QPainter& p, const QRectF& rc, const QString& text, const QColor& colour, int px) {
    QFont font = p.font();
    font.setPixelSize(px);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rc, Qt::AlignCenter, text);
}

// The back with its tab comes first, and the brighter front flap covers its lower part. The brush
// stays set to the flap's colour.
void Folder(QPainter& p) {
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kFolder);
    QPolygonF back;
    back << QPointF(3, 9) << QPointF(11, 9) << QPointF(13, 12) << QPointF(27, 12) << QPointF(27, 26)
         << QPointF(3, 26);
    p.drawPolygon(back);
    p.setBrush(kFolder.lighter(115));
    QPolygonF front;
    front << QPointF(3, 26) << QPointF(7, 16) << QPointF(30, 16) << QPointF(27, 26);
    p.drawPolygon(front);
}

// A pick: a vertical line over a trace with its letter beside it.
void PickIcon(QPainter& p, const QString& letter) {
    // The trace goes first so that the pick line and the letter lie on top of it.
    Wave(p, 20, 6);
    p.setPen(Pen(kBlue, 2.0));
    p.drawLine(QPointF(12, 3), QPointF(12, 29));
    Letter(p, QRectF(14, 1, 16, 16), letter, kBlue, 15);
}

void Page(QPainter& p) {
    p.setPen(Pen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 3, 20, 26));
    p.setPen(Pen(kInk, 1.2));
    // Five rows at y = 8, 12, 16, 20 and 24, each a short stroke and a longer one, like a name and
    // its value. All stay inside the sheet, which ends at y = 29.
    for (int i = 0; i < 5; ++i) {
        p.drawLine(QPointF(9, 8 + i * 4), QPointF(14, 8 + i * 4));
        p.drawLine(QPointF(16, 8 + i * 4), QPointF(23, 8 + i * 4));
    }
}

// A pass band: the response of a band-pass filter over frequency.
void PassBand(QPainter& p, const QColor& colour) {
    // The two axes come first. The curve then rises from y = 26 to a flat top at y = 9 between x =
    // 14 and 21, and falls back the same way.
    p.setPen(Pen(kInk, 1.2));
    p.drawLine(QPointF(3, 27), QPointF(29, 27));
    p.drawLine(QPointF(4, 28), QPointF(4, 4));
    p.setPen(Pen(colour, 2.2));
    QPolygonF band;
    band << QPointF(5, 26) << QPointF(10, 26) << QPointF(14, 9) << QPointF(21, 9) << QPointF(25, 26)
         << QPointF(29, 26);
    p.drawPolyline(band);
}

// Strikes out what is already painted, so it has to be called after the picture it crosses.
void Cross(QPainter& p, const QRectF& rc) {
    p.setPen(Pen(kRed, 2.5));
    p.drawLine(rc.topLeft(), rc.bottomRight());
    p.drawLine(rc.topRight(), rc.bottomLeft());
}

void Selection(QPainter& p) {
    // The half-transparent shade is laid down first; painted later, it would tint the trace and
    // the two edge lines.
    p.fillRect(QRectF(10, 4, 12, 24), QColor(120, 170, 240, 140));
    Wave(p, 16, 8);
    p.setPen(Pen(kBlue, 1.8));
    p.drawLine(QPointF(10, 4), QPointF(10, 28));
    p.drawLine(QPointF(22, 4), QPointF(22, 28));
}

// Calls within a case paint in order, later ones on top. An id without a case draws nothing, which
// leaves the icon fully transparent, so a new button needs a case here as well as an entry in the
// list.
void DrawIcon(QPainter& p, int nId) {
    switch (nId) {
        case Cmd::OpenTool:
            Folder(p);
            break;
        case Cmd::AppendTool:
            Folder(p);
            // The folder of the open button plus a green plus sign, centred on (24, 7) with arms
            // of 5 pixels.
            p.setPen(Pen(kGreen, 3.0));
            p.drawLine(QPointF(24, 2), QPointF(24, 12));
            p.drawLine(QPointF(19, 7), QPointF(29, 7));
            break;
        case Cmd::HeaderTool:
            Page(p);
            break;
        case Cmd::XZoomOutTool:  // fewer samples per column: the trace is stretched in time
            // 1.5 cycles here against 5 in the next case, over the same width: the two icons
            // differ only in how dense the trace is and which way the arrows point.
            Wave(p, 9, 4, 4, 28, 1.5);
            Arrow(p, QPointF(14, 22), QPointF(3, 22), kBlue);
            Arrow(p, QPointF(18, 22), QPointF(29, 22), kBlue);
            break;
        case Cmd::XZoomInTool:  // more samples per column: the trace is squeezed in time
            Wave(p, 9, 4, 4, 28, 5);
            Arrow(p, QPointF(2, 22), QPointF(13, 22), kBlue);
            Arrow(p, QPointF(30, 22), QPointF(19, 22), kBlue);
            break;
        case Cmd::YZoomInTool:  // taller traces
            // Amplitude 11 here and 3 in the next case. The trace ends at x = 20 to leave room for
            // the arrows at x = 26.
            Wave(p, 16, 11, 3, 20);
            Arrow(p, QPointF(26, 14), QPointF(26, 2), kBlue);
            Arrow(p, QPointF(26, 18), QPointF(26, 30), kBlue);
            break;
        case Cmd::YZoomOutTool:  // flatter traces
            Wave(p, 16, 3, 3, 20);
            Arrow(p, QPointF(26, 2), QPointF(26, 13), kBlue);
            Arrow(p, QPointF(26, 30), QPointF(26, 19), kBlue);
            break;
        case Cmd::ZoomAreaTool:
            Wave(p, 16, 8);
            p.setPen(QPen(kBlue, 1.5, Qt::DashLine));
            p.drawRect(QRectF(8, 6, 14, 18));
            p.setPen(Pen(kInk, 2.0));
            p.drawEllipse(QPointF(22, 22), 5, 5);
            p.drawLine(QPointF(26, 26), QPointF(30, 30));
            break;
        case Cmd::ZoomAllTool:  // the whole recording between the two edges
            Wave(p, 13, 7, 5, 27, 7);
            p.setPen(Pen(kBlue, 2.0));
            p.drawLine(QPointF(3, 3), QPointF(3, 29));
            p.drawLine(QPointF(29, 3), QPointF(29, 29));
            Arrow(p, QPointF(16, 25), QPointF(6, 25), kBlue);
            Arrow(p, QPointF(16, 25), QPointF(26, 25), kBlue);
            break;
        case Cmd::ZoomNormalTool:  // one sample per pixel
            // The trace keeps to y = 20 to 28, just below the box that holds the text.
            Wave(p, 24, 4);
            Letter(p, QRectF(0, 0, 32, 20), QStringLiteral("1:1"), kBlue, 14);
            break;
        case Cmd::InsertPTool:
            PickIcon(p, QStringLiteral("P"));
            break;
        case Cmd::InsertSTool:
            PickIcon(p, QStringLiteral("S"));
            break;
        case Cmd::InsertCodaTool:
            PickIcon(p, QStringLiteral("<"));
            break;
        case Cmd::RemoveAllTool:
            // Three pick lines over a trace, all struck out by the cross, which therefore comes
            // last.
            Wave(p, 20, 6);
            p.setPen(Pen(kBlue, 1.5));
            p.drawLine(QPointF(8, 3), QPointF(8, 29));
            p.drawLine(QPointF(16, 3), QPointF(16, 29));
            p.drawLine(QPointF(24, 3), QPointF(24, 29));
            Cross(p, QRectF(6, 6, 20, 20));
            break;
        case Cmd::EstimateTool:  // distance from the station to the event
            p.setPen(Pen(kInk, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(10, 22), 3, 3);
            p.drawEllipse(QPointF(10, 22), 8, 8);
            p.setPen(QPen(kBlue, 1.5, Qt::DashLine));
            // The dashed line runs from the centre of the circles to (26, 6), exactly where the
            // two red strokes cross.
            p.drawLine(QPointF(10, 22), QPointF(26, 6));
            p.setPen(Pen(kRed, 2.0));
            p.drawLine(QPointF(23, 3), QPointF(29, 9));
            p.drawLine(QPointF(29, 3), QPointF(23, 9));
            break;
        case Cmd::FilterTool:
            PassBand(p, kGreen);
            break;
        case Cmd::NormalTool:
            // The band of the filter button in grey and struck out, so the two buttons read as a
            // pair.
            PassBand(p, QColor(140, 140, 140));
            Cross(p, QRectF(9, 7, 16, 16));
            break;
        case Cmd::SelectTool:
            Selection(p);
            break;
        case Cmd::DeSelectTool:
            Selection(p);
            Cross(p, QRectF(8, 8, 16, 16));
            break;
        case Cmd::SpectrumTool: {
            p.setPen(Pen(kInk, 1.2));
            p.drawLine(QPointF(3, 28), QPointF(29, 28));
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            // Bar heights in pixels, measured up from the axis at y = 28, so the tallest, 23,
            // reaches y = 5. The last bar spans x = 26.4 to 28.8, still above the axis. The braces
            // around the case are needed because C++ forbids jumping to default past this
            // initialisation.
            const int aHeight[] = {8, 20, 23, 16, 11, 8, 6, 4};
            for (int i = 0; i < 8; ++i)
                p.drawRect(QRectF(4 + i * 3.2, 28 - aHeight[i], 2.4, aHeight[i]));
            break;
        }
        default:
            break;
    }
}

}  // namespace

const std::vector<ToolButtonSpec>& MainToolBarButtons() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // order here is the order on the bar, and an id of 0 puts a separator there.
    static const std::vector<ToolButtonSpec> buttons = {
        {Cmd::OpenTool, QStringLiteral("Open")},
        {Cmd::AppendTool, QStringLiteral("Append")},
        {0, {}},
        {Cmd::HeaderTool, QStringLiteral("Header")},
        {0, {}},
        {Cmd::XZoomOutTool, QStringLiteral("X Zoom Out ")},
        {Cmd::XZoomInTool, QString(QChar(0x03A7)) + QStringLiteral(" Zoom In ")},
        {Cmd::YZoomInTool, QStringLiteral("Y Zoom In ")},
        {Cmd::YZoomOutTool, QStringLiteral("Y Zoom Out")},
        {0, {}},
        {Cmd::ZoomAreaTool, QStringLiteral("Zoom Area")},
        {Cmd::ZoomAllTool, QStringLiteral("Zoom All")},
        {Cmd::ZoomNormalTool, QStringLiteral("Zoom Normal")},
        {Cmd::InsertPTool, QStringLiteral("Insert P")},
        {Cmd::InsertSTool, QStringLiteral("Insert S")},
        {Cmd::InsertCodaTool, QStringLiteral("Insert Coda")},
        {Cmd::RemoveAllTool, QStringLiteral("Remove All")},
        {Cmd::EstimateTool, QStringLiteral("Estimate")},
        {0, {}},
        {Cmd::FilterTool, QStringLiteral("Filter On")},
        {Cmd::NormalTool, QStringLiteral("Filter Off")},
        {0, {}},
        {Cmd::SelectTool, QStringLiteral("Select")},
        {Cmd::DeSelectTool, QStringLiteral("DeSelect")},
        {Cmd::SpectrumTool, QStringLiteral("Spectrum")},
    };
    return buttons;
}

QIcon ToolIcon(int nId) {
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents, so it must be filled before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawIcon(p, nId);
    // Painting has to be finished before the pixmap is handed to the icon, which shares its data.
    p.end();
    return QIcon(pixmap);
}

// The window is the bar's parent and so deletes it; callers must not.
QToolBar* BuildMainToolBar(CTremvikDlg& dlg) {
    auto* pBar = new QToolBar(QStringLiteral("Toolbar"), &dlg);
    pBar->setObjectName(QStringLiteral("MainToolBar"));
    pBar->setMovable(false);
    pBar->setFloatable(false);
    // The same size as the pixmaps from ToolIcon(), so icons are not scaled down to a smaller
    // default.
    pBar->setIconSize(QSize(32, 32));
    pBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A right click on the bar is swallowed rather than passed on to the parent, which could
    // otherwise open a menu of its own.
    pBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolButtonSpec& spec : MainToolBarButtons()) {
        if (spec.nId == 0) {
            pBar->addSeparator();
            continue;
        }
        QAction* pAction = pBar->addAction(ToolIcon(spec.nId), spec.tip);
        pAction->setToolTip(spec.tip);
        pAction->setData(spec.nId);
        // Registering the action under its id is what ties the button to a command; no signal is
        // connected here.
        dlg.AddCommandAction(spec.nId, pAction);
        // Clicking a button must not take the keyboard focus from the widget that has it. The cast
        // guards against an action shown by some other kind of widget.
        if (auto* pButton = qobject_cast<QToolButton*>(pBar->widgetForAction(pAction)))
            pButton->setFocusPolicy(Qt::NoFocus);
    }
    return pBar;
}
