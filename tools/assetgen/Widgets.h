#pragma once
#include <memory>
#include <string>

#include "Canvas.h"

// Building blocks shared by the interface pictures: candy buttons, panels, ribbons and icons.
class Widgets {
public:
    struct ButtonLook {
        Rgb top, bottom, border;
        Rgb text = hex(0xffffff);
        Rgb textOutline = hex(0x000000, 0);
    };
    static ButtonLook pinkButton();
    static ButtonLook blueButton();
    static ButtonLook mintButton();
    static ButtonLook orangeButton();
    static ButtonLook greyButton();
    static ButtonLook creamButton();

    // A rounded candy button with a darker lip and a top shine; label centred in the face.
    static std::unique_ptr<Canvas> button(double w, double h, const ButtonLook& look, const std::string& label,
                                          bool chinese, double textSize);
    // Draws the button body into an existing canvas at (x, y, w, h); returns the face height.
    static double buttonBody(Canvas& c, double x, double y, double w, double h, const ButtonLook& look);
    // A cream paper panel with a brown border and a soft shadow.
    static void panel(Canvas& c, double x, double y, double w, double h, double radius, Rgb fill, Rgb border);
    // A ribbon banner with a title across the top of a panel.
    static void ribbon(Canvas& c, double cx, double cy, double w, double h, Rgb color, const std::string& title,
                       bool chinese, double textSize);
    static TextStyle label(bool chinese, double size, Rgb color);
    static TextStyle outlined(bool chinese, double size, Rgb color, Rgb outline, double width);

    // Icons drawn centred on (cx, cy) within a square of side s.
    static void iconHome(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconHunt(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconVoice(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconShop(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconSetting(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconBook(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconTicket(Canvas& c, double cx, double cy, double s, Rgb color, Rgb accent);
    static void iconPlay(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconGift(Canvas& c, double cx, double cy, double s, Rgb color, Rgb ribbonColor);
    static void iconShare(Canvas& c, double cx, double cy, double s, Rgb color);
    static void iconCross(Canvas& c, double cx, double cy, double s, Rgb color, double width);
    static void iconFinger(Canvas& c, double cx, double cy, double s);
};
