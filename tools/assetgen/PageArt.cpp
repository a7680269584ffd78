/*
 * Paints whole pages of text and pictures, and a few loose pieces such as the door wing and the
 * speech box, each on a new Canvas that the caller then owns. Every picture has a fixed size in
 * points and is painted back to front with literal coordinates, so moving one element does not
 * move its neighbours. Tutorial and help pages share illustration(), which draws a numbered scene
 * into a box on the page's canvas; the numbers are those of the tutorial steps, and the help pages
 * borrow four of them. Pages with words are made for one language at a time, chosen by `zh`.
 * Nothing is kept between calls but constant text tables.
 */
#include "PageArt.h"

#include <cmath>
#include <string>

#include "Backgrounds.h"
#include "IkemenArt.h"
#include "NamakoArt.h"
#include "Palette.h"
#include "Widgets.h"

namespace {

// Title and body of one page in both languages. The tables below are found by position, with row 0
// for page 1, so their order must match the scene numbers in illustration(). The line breaks in
// the bodies are set by hand for each language.
struct PageText {
    const char* titleJa;
    const char* titleZh;
    const char* bodyJa;
    const char* bodyZh;
};

// What each tutorial step explains.
const PageText kTutorialTexts[PageArt::kTutorials] = {
    {"岩をこわそう！", "敲碎岩石！", "浜辺の岩をタップすると\n岩がこわれて\nなまこが飛び出すよ！",
     "点击海滩上的岩石\n岩石就会碎开\n海参会跳出来哦！"},
    {"なまこをつかまえよう！", "抓住海参！", "なまこをタップするか指でなぞると\nバケツに入るよ。\nつぎはホームへ行ってみよう！",
     "点击或用手指划过海参\n它就会进入水桶。\n接下来去主页看看吧！"},
    {"イケメンの部屋", "帅哥的房间", "ここはイケメンの部屋。\nドアをタップして\n開けてみよう！", "这里是帅哥的房间。\n点击门\n把它打开吧！"},
    {"プレゼントしよう", "赠送礼物", "プレゼントボタンで図鑑を開いて\nつかまえたなまこを\nプレゼントしよう！",
     "点击礼物按钮打开图鉴\n把抓到的海参\n送给他吧！"},
    {"なまこ図鑑", "海参图鉴", "つかまえたなまこは図鑑にのるよ。\n「プレゼントする」で\nなまこがポイントに変わる！",
     "抓到的海参会记录在图鉴里。\n点击「赠送礼物」\n海参就会变成点数！"},
    {"親密度を上げよう", "提升亲密度", "たまったポイントは\nハートボタンから使って\n親密度を上げよう！",
     "积攒的点数\n可以通过爱心按钮使用\n来提升亲密度！"},
    {"ボイスを集めよう", "收集语音", "親密度が上がると\n新しいボイスが聞けるよ。\nボイスリストでいつでも再生！",
     "亲密度提高后\n就能听到新的语音。\n在语音列表里随时播放！"},
    {"準備完了！", "准备完毕！", "なまこをたくさん集めて\nイケメンと仲良くなろう。\nさあ、なまこ漁をはじめよう！",
     "收集很多海参\n和帅哥变得更亲密吧。\n来，开始捕捞海参吧！"},
    {"チケットGET！", "获得票券！", "秘密の漁チケットを手に入れた！\n秘密の漁場では30秒間\nレアななまこが出やすいよ！",
     "获得了秘密渔场票券！\n在秘密渔场的30秒里\n更容易出现稀有海参！"},
    {"まだ空っぽ…", "还是空的…", "まだなまこがいないみたい。\n漁に行って\nなまこをつかまえてこよう！",
     "好像还没有海参。\n去捕捞\n抓一些海参回来吧！"},
    {"動画がありません", "没有视频", "ただいま見られる動画が\nありません。\n時間をおいて試してね。", "目前没有\n可以观看的视频。\n请稍后再试。"},
};

void finger(Canvas& c, double x, double y, double s) { Widgets::iconFinger(c, x, y, s); }

void tapRings(Canvas& c, double x, double y) {
    // The inner ring (radius 8) is drawn at 0.9 opacity and the outer one (14) at 0.5, so the tap
    // seems to fade outwards.
    for (double r : {8.0, 14.0}) {
        c.ellipse(x, y, r, r);
        c.stroke(hex(0xff7fa3, r < 10 ? 0.9 : 0.5), 2);
    }
}

// Illustration of a tutorial step inside the box (x, y, w, h).
void illustration(Canvas& c, int number, double x, double y, double w, double h, bool zh,
                  const NamakoLooks& looks) {
    cairo_t* cr = c.cr();
    double cx = x + w / 2, cy = y + h / 2;
    // The saved state is the one without the clip. Everything up to the matching restore is cut to
    // the rounded box, which lets scenes and backgrounds run over its edges. A case must therefore
    // leave the switch with break, not return, and balance its own saves.
    cairo_save(cr);
    c.roundRect(x, y, w, h, 12);
    cairo_clip(cr);
    // Steps 3, 4, 6, 7 and 8 play in the room. Step 5 lies between them but shows the collection,
    // which paints its own ground.
    bool room = number >= 3 && number <= 8 && number != 5;
    if (room) {
        auto bg = Backgrounds::room(false, looks);
        // Scales a background 320 points wide to the box: 248 / 320 = 0.775. The upward shift
        // picks the part that shows; here the top 30 points are cut off by the clip, for the
        // secret ground 150.
        c.drawCanvas(*bg, x, y - 30, w / 320);
    } else if (number == 9) {
        auto bg = Backgrounds::secretGround();
        c.drawCanvas(*bg, x, y - 150, w / 320);
    } else {
        cairo_rectangle(cr, x, y, w, h);
        c.linear(0, y, 0, y + h, hex(0xfbe9c4), hex(0xf1cf94));
        cairo_fill(cr);
    }
    switch (number) {
        case 1: {
            auto stone = NamakoArt::stone(0);
            c.drawCanvas(*stone, cx - 100, cy - 30, 0.8);
            tapRings(c, cx - 56, cy);
            finger(c, cx - 48, cy + 26, 44);
            cairo_move_to(cr, cx + 2, cy);
            cairo_line_to(cr, cx + 24, cy);
            c.stroke(hex(0xff7fa3), 3);
            cairo_move_to(cr, cx + 18, cy - 6);
            cairo_line_to(cr, cx + 25, cy);
            cairo_line_to(cr, cx + 18, cy + 6);
            c.stroke(hex(0xff7fa3), 3);
            // These ids are fixed here while the colours come from the master data, so the colours
            // named hold only as long as the texts of those kinds do.
            const int burst[] = {1, 6, 19, 2};  // red, tiger, pink and blue-green kinds jump out
            // Sets the four in a zigzag: x alternates between cx + 47 and cx + 77, while y goes
            // down from cy - 48 in steps of 28 to cy + 36.
            for (int i = 0; i < 4; ++i)
                NamakoArt::draw(c, looks.of(burst[i]), cx + 62 + (i % 2) * 30 - 15, cy - 48 + i * 28, 48);
            break;
        }
        case 2: {
            auto front = NamakoArt::bucket(true, looks.of(0)), back = NamakoArt::bucket(false, looks.of(0));
            double bx = cx + 56, by = cy + 18;
            // The order makes the namako sit in the bucket: back half, namako, then the front half
            // over its lower part. Both halves need the same offset and scale to fit together.
            c.drawCanvas(*back, bx - 55, by - 41, 0.55);
            NamakoArt::draw(c, looks.of(3), bx, by - 22, 34);
            c.drawCanvas(*front, bx - 55, by - 41, 0.55);
            NamakoArt::draw(c, looks.of(0), cx - 74, cy + 30, 62);
            const double dash[] = {4, 4};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_move_to(cr, cx - 70, cy + 12);
            cairo_curve_to(cr, cx - 50, cy - 70, cx + 30, cy - 80, cx + 54, cy - 20);
            c.stroke(hex(0xff7fa3), 2.5);
            // Dashes belong to the cairo state and would carry over to any strokes of the finger
            // drawn next.
            cairo_set_dash(cr, nullptr, 0, 0);
            finger(c, cx - 66, cy + 56, 44);
            break;
        }
        case 3: {
            auto door = PageArt::door();
            // door() draws only the right wing, with its inner edge at x = 0. With the origin
            // moved to cx, a horizontal scale of -1 mirrors it into the left wing, and the two
            // meet in the middle of the box.
            for (int side : {-1, 1}) {
                cairo_save(cr);
                cairo_translate(cr, cx, 0);
                cairo_scale(cr, side, 1);
                // Leaves 4 points free above and below. For a box 170 high the scale is 162 / 480
                // = 0.3375, which makes each wing 54 points wide.
                c.drawCanvas(*door, 0, y + 4, (h - 8) / 480);
                cairo_restore(cr);
            }
            tapRings(c, cx + 24, cy + 10);
            finger(c, cx + 32, cy + 36, 44);
            break;
        }
        // Three steps share one scene, the portrait beside a round button being tapped. The number
        // chooses the button: 4 an orange one with a gift, 6 a pink one with a heart, 7 a pink one
        // with the voice icon.
        case 4: case 6: case 7: {
            cairo_save(cr);
            cairo_rectangle(cr, x, y, w, h);
            cairo_clip(cr);
            IkemenArt::drawPortrait(c, cx - 50, y + 6, 0.5);
            cairo_restore(cr);
            double bx = cx + 62, by = cy + 20;
            c.ellipse(bx, by, 26, 26);
            c.fillStroke(number == 4 ? palette::orange() : palette::pink(), hex(0xffffff), 3);
            if (number == 4)
                Widgets::iconGift(c, bx, by, 30, hex(0xffffff), hex(0xff6f96));
            else if (number == 6) {
                c.heart(bx, by, 28);
                c.fill(hex(0xffffff));
            } else
                Widgets::iconVoice(c, bx, by, 30, hex(0xffffff));
            tapRings(c, bx + 6, by + 6);
            finger(c, bx + 14, by + 30, 40);
            // Only the step about closeness gets the small hearts above the button, set
            // alternately 38 and 50 points over its centre.
            if (number == 6) {
                for (int i = 0; i < 4; ++i) {
                    c.heart(bx - 34 + i * 20, by - 38 - (i % 2) * 12, 12);
                    c.fill(hex(0xff7fa3, 0.85));
                }
            }
            break;
        }
        // The collection page, painted over the sand. Step 5 shows three caught kinds and one
        // unknown, step 10 four unknowns, since nothing has been caught yet.
        case 5: case 10: {
            cairo_rectangle(cr, x, y, w, h);
            c.fill(hex(0xe8f6ff));
            for (int i = 0; i < 4; ++i) {
                // Centre of card i in a grid of two by two: i % 2 is the column and i / 2 the row,
                // so i = 3 lies at (cx + 60, cy + 34). Cards of 104 × 60 leave gaps of 16 and 10
                // points.
                double sx = cx - 60 + (i % 2) * 120, sy = cy - 36 + (i / 2) * 70;
                c.roundRect(sx - 52, sy - 30, 104, 60, 10);
                c.fillStroke(hex(0xffffff), hex(0xbfe0f2), 1.5);
                // Three kinds of different colours: the red, the blue-green and the purple one.
                const int shownKinds[] = {1, 2, 8};
                if (number == 5 && i < 3)
                    NamakoArt::draw(c, looks.of(shownKinds[i]), sx, sy - 4, 66);
                else {
                    c.text("?", sx, sy - 2, Widgets::label(zh, 26, hex(0xbfd0da)));
                }
            }
            if (number == 5) {
                c.roundRect(cx - 44, y + h - 30, 88, 24, 12);
                c.fillStroke(palette::orange(), hex(0xffffff), 2);
                TextStyle s = Widgets::label(zh, 10, hex(0xffffff));
                // The button is 88 points wide, so this leaves 4 on either side of the label.
                s.maxWidth = 80;
                s.maxLines = 1;
                c.text(pick(zh, "プレゼントする", "赠送礼物"), cx, y + h - 18, s);
                finger(c, cx + 44, y + h - 2, 36);
            }
            break;
        }
        case 8: {
            IkemenArt::drawPortrait(c, cx, y + 4, 0.45);
            NamakoArt::draw(c, looks.of(28), cx - 90, cy + 40, 60);
            NamakoArt::draw(c, looks.of(16), cx + 90, cy + 40, 60);
            break;
        }
        case 9: {
            Widgets::iconTicket(c, cx, cy, 110, hex(0xc8b4ff), hex(0xffe066));
            for (int i = 0; i < 8; ++i) {
                // Eight stars, 45 degrees apart on an ellipse around the ticket. As y grows
                // downwards, i = 2 is the lowest one, at (cx, cy + 52).
                double a = i * M_PI / 4;
                c.star(cx + 80 * std::cos(a), cy + 52 * std::sin(a), 7, 2.5, 4);
                c.fill(hex(0xfff3a0));
            }
            break;
        }
        case 11: {
            c.roundRect(cx - 60, cy - 40, 120, 80, 10);
            c.fillStroke(hex(0x3a3a48), hex(0xffffff), 3);
            Widgets::iconPlay(c, cx, cy, 40, hex(0x8a8a98));
            Widgets::iconCross(c, cx + 44, cy - 28, 14, hex(0xff7fa3), 4);
            break;
        }
        // An unknown number still gets the sand and the frame.
        default: break;
    }
    // Drops the clip before the frame is stroked; otherwise the outer half of the 2.5 point line
    // would be cut away.
    cairo_restore(cr);
    c.roundRect(x, y, w, h, 12);
    c.stroke(hex(0xe0c8a8), 2.5);
}

}  // namespace

// `number` counts from 1 and picks both the text row and the scene, so the two always belong
// together. Step 9, the secret ground, has a violet ribbon where the others have a pink one.
std::unique_ptr<Canvas> PageArt::tutorial(int number, bool zh, const NamakoLooks& looks) {
    const double w = 300, h = 420;
    auto c = std::make_unique<Canvas>(w, h);
    Widgets::panel(*c, 4, 4, w - 8, h - 8, 22, palette::cream(), palette::ink());
    const PageText& t = kTutorialTexts[number - 1];
    Widgets::ribbon(*c, w / 2, 30, 220, 32, number == 9 ? hex(0x9b7fe6) : palette::pink(), zh ? t.titleZh : t.titleJa,
                    zh, 16);
    // The box is centred: 26 + 248 + 26 makes the page width of 300. It ends at y = 230, above the
    // body text.
    illustration(*c, number, 26, 60, 248, 170, zh, looks);
    TextStyle body = Widgets::label(zh, 14.5, palette::text());
    body.maxWidth = 260;
    body.maxHeight = 100;
    body.lineSpacing = 1.25;
    c->text(zh ? t.bodyZh : t.bodyJa, w / 2, 292, body);
    // The close (or start) button sits 48 points above the bottom edge; keep that band plain.
    return c;
}

// `page` runs from 1 to 4. These pages are 20 points shorter than the tutorial ones and show the
// scenes in a box 140 high instead of 170, so a change to a scene has to be checked at both
// heights.
std::unique_ptr<Canvas> PageArt::help(int page, bool zh, const NamakoLooks& looks) {
    static const PageText texts[4] = {
        {"遊び方 1/4  漁", "玩法 1/4  捕捞",
         "浜辺の岩をタップしてこわすと\nなまこが飛び出します。\nなまこをタップするか指でなぞって\nバケツに入れよう！\n岩は時間がたつとまた生えてきます。",
         "点击海滩上的岩石把它敲碎\n海参就会跳出来。\n点击海参或用手指划过\n把它放进水桶吧！\n过一段时间岩石会重新长出来。"},
        {"遊び方 2/4  図鑑", "玩法 2/4  图鉴",
         "つかまえたなまこは図鑑に記録されます。\nぜんぶで32種類。\n★が多いほどレアななまこです。\n右上の「図鑑」ボタンで見られるよ。",
         "抓到的海参会记录在图鉴里。\n一共有32种。\n★越多的海参越稀有。\n点击右上的「图鉴」按钮就能查看。"},
        {"遊び方 3/4  プレゼント", "玩法 3/4  礼物",
         "ホームで図鑑を開き\n「プレゼントする」でなまこを\nポイントに変えよう。\nハートボタンでポイントを使うと\nイケメンの親密度が上がります。",
         "在主页打开图鉴\n点击「赠送礼物」\n把海参变成点数吧。\n用爱心按钮使用点数\n帅哥的亲密度就会提升。"},
        {"遊び方 4/4  ボイスと秘密の漁場", "玩法 4/4  语音和秘密渔场",
         "親密度が上がるとボイスが増えます。\nボイスリストでいつでも聞けるよ。\nチケットを使うと30秒間だけ\n秘密の漁場でレアななまこを\nねらえます！",
         "亲密度提高后语音会增加。\n在语音列表里随时都能听。\n使用票券可以在30秒内\n去秘密渔场\n寻找稀有海参！"},
    };
    const PageText& t = texts[page - 1];
    const double w = 300, h = 400;
    auto c = std::make_unique<Canvas>(w, h);
    Widgets::panel(*c, 4, 4, w - 8, h - 8, 22, palette::cream(), palette::ink());
    Widgets::ribbon(*c, w / 2 - 10, 30, 210, 30, palette::blue(), zh ? t.titleZh : t.titleJa, zh, 14);
    // Pages 1 to 4 borrow the tutorial scenes 1 (rocks), 5 (collection), 6 (closeness) and 9
    // (secret ground).
    illustration(*c, page == 1 ? 1 : page == 2 ? 5 : page == 3 ? 6 : 9, 26, 58, 248, 140, zh, looks);
    TextStyle body = Widgets::label(zh, 13, palette::text());
    body.maxWidth = 264;
    body.maxHeight = 120;
    body.lineSpacing = 1.2;
    c->text(zh ? t.bodyZh : t.bodyJa, w / 2, 270, body);
    // The back/next buttons sit 30 points above the bottom edge: the page dots stay above them.
    for (int i = 0; i < 4; ++i) {
        // Four dots 18 points apart, at x = 123, 141, 159 and 177, are centred on 150. The one at
        // page - 1 is pink.
        c->ellipse(w / 2 - 27 + i * 18, h - 58, 4, 4);
        c->fill(i == page - 1 ? palette::pink() : hex(0xe0d2c0));
    }
    return c;
}

std::unique_ptr<Canvas> PageArt::staff(bool zh) {
    const double w = 300, h = 420;
    auto c = std::make_unique<Canvas>(w, h);
    Widgets::panel(*c, 4, 4, w - 8, h - 8, 22, palette::cream(), palette::ink());
    Widgets::ribbon(*c, w / 2 - 12, 30, 200, 30, palette::mint(), pick(zh, "スタッフクレジット", "制作成员"), zh, 15);
    // The maker button is drawn by the game at 106 points below the top edge.
    // Role and name in Japanese, then in Chinese (names as a Chinese reader writes them).
    const char* rows[][4] = {
        {"プロデューサー", "潮田 うみ", "制作人", "潮田 海"},
        {"ゲームデザイン", "浜野 なぎさ", "游戏设计", "滨野 渚"},
        {"プログラム", "磯辺 かいと", "程序", "矶边 海斗"},
        {"グラフィック", "汐見 さんご", "美术", "汐见 珊瑚"},
        {"サウンド", "波多 ひびき", "音乐", "波多 响"},
        {"ボイス", "海堂 ナギ（?）", "配音", "海堂 凪（?）"},
        {"スペシャルサンクス", "遊んでくれたあなた", "特别感谢", "玩过这个游戏的你"},
    };
    double y = 150;
    for (const auto& r : rows) {
        TextStyle role = Widgets::label(zh, 10.5, hex(0x3fae88));
        c->text(zh ? r[2] : r[0], w / 2, y, role);
        TextStyle name = Widgets::label(zh, 13.5, palette::text());
        c->text(zh ? r[3] : r[1], w / 2, y + 16, name);
        y += 36;
    }
    // The Latin line is the same in both editions, so it uses the Japanese label style whatever
    // `zh` is.
    TextStyle copy = Widgets::label(false, 9, hex(0x9a8a7a));
    c->text("© SHIOSAI KOBO", w / 2, h - 18, copy);
    return c;
}

std::unique_ptr<Canvas> PageArt::profile(bool zh, const NamakoLooks& looks) {
    const double w = 320, h = 480;
    auto c = std::make_unique<Canvas>(w, h);
    auto room = Backgrounds::room(false, looks);
    c->drawCanvas(*room, 0, 0, 1);
    // A translucent white layer pales the room so that the panel stands out from it.
    cairo_rectangle(c->cr(), 0, 0, w, h);
    c->fill(hex(0xffffff, 0.35));
    Widgets::panel(*c, 14, 40, 292, 330, 22, hex(0xfffaf3, 0.96), palette::ink());
    Widgets::ribbon(*c, w / 2, 46, 210, 30, palette::pink(), pick(zh, "イケメンプロフィール", "帅哥档案"), zh, 15);
    // The clip cuts the portrait to the rounded frame. It is lifted before the pink border is
    // stroked, so the border keeps its full width.
    cairo_save(c->cr());
    c->roundRect(28, 72, 116, 150, 14);
    cairo_clip(c->cr());
    cairo_rectangle(c->cr(), 28, 72, 116, 150);
    c->fill(hex(0xe8f6ff));
    IkemenArt::drawPortrait(*c, 86, 70, 0.42);
    cairo_restore(c->cr());
    c->roundRect(28, 72, 116, 150, 14);
    c->stroke(hex(0xffa8c6), 3);
    TextStyle name = Widgets::label(zh, 20, hex(0xe0607f));
    c->text(pick(zh, "海堂 ナギ", "海堂 凪"), 222, 96, name);
    TextStyle ruby = Widgets::label(zh, 9, hex(0x9a8a7a));
    c->text("KAIDOU NAGI", 222, 118, ruby);
    const char* rows[][4] = {
        {"年齢", "21歳", "年龄", "21岁"},
        {"誕生日", "7月2日", "生日", "7月2日"},
        {"身長", "178cm", "身高", "178cm"},
        {"趣味", "なまこ観察", "爱好", "观察海参"},
        {"好きなもの", "なまこ、夏の海", "喜欢的东西", "海参、夏天的海"},
        {"苦手なもの", "早起き", "不擅长", "早起"},
    };
    double y = 146;
    for (const auto& r : rows) {
        // Ends the list level with the bottom of the portrait frame, 72 + 150 = 222. Rows stand at
        // 146, 165, 184, 203 and 222; the sixth would come at 241 and is not drawn, so the order
        // of the table decides what shows.
        if (y > 222) break;
        TextStyle k = Widgets::label(zh, 10.5, hex(0x3b8fc4));
        k.align = Align::Left;
        k.maxWidth = 58;
        k.maxLines = 1;
        c->text(zh ? r[2] : r[0], 156, y, k);
        TextStyle v = Widgets::label(zh, 11, palette::text());
        v.align = Align::Left;
        // The value column runs from 212 to at most 302, just inside the panel's right edge at
        // 306.
        v.maxWidth = 90;
        v.maxLines = 1;
        c->text(zh ? r[3] : r[1], 212, y, v);
        y += 19;
    }
    TextStyle bio = Widgets::label(zh, 12, palette::text());
    bio.maxWidth = 260;
    bio.maxHeight = 80;
    bio.lineSpacing = 1.25;
    c->text(pick(zh, "海辺の町に住む大学生。\nなまこをこよなく愛していて\n珍しいなまこの話になると止まらない。\nプレゼントされると、とても喜ぶ。",
                 "住在海边小镇的大学生。\n非常热爱海参，\n一聊到稀有海参就停不下来。\n收到礼物会非常开心。"),
            w / 2, 292, bio);
    TextStyle hint = Widgets::outlined(zh, 12, hex(0xffffff), hex(0xff7fa3), 2.5);
    c->text(pick(zh, "タップすると名前を教えてくれるよ", "点击他会告诉你名字哦"), w / 2, 354, hint);
    return c;
}

// Holds no text of its own, so one picture serves both languages.
std::unique_ptr<Canvas> PageArt::speechBox() {
    const double w = 300, h = 100;
    auto c = std::make_unique<Canvas>(w, h);
    // A dark panel: the game draws its lines in white with coloured keywords.
    c->roundRect(1.5, 1.5, w - 3, h - 3, 16);
    c->linear(0, 0, 0, h, hex(0x4b2d4f, 0.92), hex(0x2e1f3a, 0.94));
    // Keeps the path after filling, so that the border follows the same outline. The outline is
    // inset by 1.5, half the border's width, which keeps the whole line inside the picture.
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xffa8c6), 3);
    c->roundRect(6, 6, w - 12, h - 12, 12);
    c->stroke(hex(0xffd6e2, 0.55), 1.2);
    for (int i = 0; i < 3; ++i) {
        c->heart(w - 18 - i * 10, h - 10, 6);
        c->fill(hex(0xffc6d6));
    }
    return c;
}

// One wing of the double door, the right one; mirroring it gives the other, as tutorial step 3
// does. Whatever belongs on the inner side must therefore be near x = 0.
std::unique_ptr<Canvas> PageArt::door() {
    const double w = 160, h = 480;
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, w, h);
    c->linear(0, 0, w, 0, hex(0xe9b98f), hex(0xd49a6a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    c->stroke(palette::ink(), 4);
    // All the grain lines are gathered into one path, from x = 10 to 153, and stroked once after
    // the loop.
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, 10 + i * 13, 0);
        cairo_line_to(cr, 10 + i * 13, h);
    }
    c->stroke(hex(0xb97f52, 0.35), 1);
    // Panels; the heart window near the top.
    for (auto [y0, hh] : {std::pair{40.0, 150.0}, {220.0, 220.0}}) {
        c->roundRect(22, y0, w - 40, hh, 10);
        c->fillStroke(hex(0xf3c9a0), hex(0xa8693f), 2.5);
        c->roundRect(30, y0 + 8, w - 56, hh - 16, 7);
        c->stroke(hex(0xffffff, 0.4), 1.5);
    }
    // Centred on the panel rather than on the wing: the panel runs from 22 to 142, so its middle
    // is 82. The gradient spans the heart's 56 points around y = 112, from 84 to 140.
    c->heart(w / 2 + 2, 112, 56);
    c->linear(0, 84, 0, 140, hex(0xffe6f0), hex(0xffb3c9));
    cairo_fill_preserve(cr);
    c->stroke(hex(0xa8693f), 3);
    // Handle on the inner (left) edge of this right wing.
    c->roundRect(8, 226, 10, 40, 5);
    c->fillStroke(hex(0xffd45c), palette::ink(), 2);
    c->ellipse(13, 256, 2.5, 2.5);
    c->fill(hex(0x8a6a2a));
    return c;
}

std::unique_ptr<Canvas> PageArt::scrollBar(bool vertical) {
    auto c = std::make_unique<Canvas>(vertical ? 5 : 10, vertical ? 10 : 5);  // 10 × 20 px (20 × 10 px lying)
    if (vertical)
        c->roundRect(0.5, 0.5, 4, 9, 2);
    else
        c->roundRect(0.5, 0.5, 9, 4, 2);
    c->fill(hex(0x8a7e72, 0.7));
    return c;
}
