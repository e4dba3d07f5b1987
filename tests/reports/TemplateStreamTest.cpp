// The template stream: the writer's layout, a byte-identical round trip through the canvas, the
// older versions, merged cells by position, and damaged streams refused without touching the
// open template.
#include "reports/TemplateStream.h"
#include "platform/report/PrinterState.h"
#include "reports/ReportControl.h"
#include "reports/ReportRunTime.h"
#include "reports/ShippedTemplates.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/TempHome.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

qint32 i32At(const QByteArray& s, qsizetype at) {
    return qFromLittleEndian<qint32>(s.constData() + at);
}
void setI32(QByteArray& s, qsizetype at, qint32 v) {
    qToLittleEndian(v, s.data() + at);
}

// The three-line fixture: a master in line 0, column 1, covering lines 1 and 2 of that column;
// texts, a display format, a font, colours, alignment, diagonals and a picture.
std::unique_ptr<TReportTemplate> threeLines() {
    auto t =
        makeTemplate({{"客户名称", "合并", "金额"}, {"{客户编号}", "", "[金额]"}, {"<PageNum/>", "", "尾"}});
    TReportCell& master = *t->Lines[0]->Cells[1];
    master.Absorb(t->Lines[1]->Cells[1].get());
    master.Absorb(t->Lines[2]->Cells[1].get());
    TReportCell& money = *t->Lines[1]->Cells[2];
    money.SetDisplayFormat(QStringLiteral("0,.00"));
    money.HAlign = 2;
    money.Diagonals = DiagonalToBottomRight | DiagonalToLeftMiddle;
    money.SetTextColor(0x0000FF);
    money.SetFillColor(0xE2FCF8);
    TLogFont kai;
    kai.FaceName = QStringLiteral("楷体_GB2312");
    kai.Height = -14;
    kai.Weight = 700;
    t->Lines[0]->Cells[0]->SetFont(kai);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    t->Lines[2]->Cells[2]->SetPicture(picture);
    t->Lines[0]->DraggedHeight = 40;
    t->Relayout();
    return t;
}

// The bytes a canvas writes.
QByteArray savedBy(TReportControl& canvas) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    canvas.SaveToStream(buffer, 0);
    return buffer.data();
}

bool loadInto(TReportControl& canvas, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return canvas.LoadFromStream(buffer, 0);
}

class TemplateStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = streamOf(*threeLines());
        ASSERT_TRUE(loadInto(canvas, fixture));
        saved = savedBy(canvas);
    }
    MessageAnswers messages;
    TReportControl canvas;
    QByteArray fixture;
    QByteArray saved;
};

TEST_F(TemplateStreamTest, TheWriterLaysTheFixedPartOutAsTheFormatSays) {
    canvas.SetZoom(150);
    const QByteArray s = savedBy(canvas);
    EXPECT_EQ(quint8(s[0]), 0x57);
    EXPECT_EQ(quint8(s[1]), 0xAA);
    EXPECT_EQ(i32At(s, 2), 100);
    EXPECT_EQ(canvas.Zoom(), 150); // the view keeps its zoom
    EXPECT_EQ(i32At(s, 6), canvas.Template().PageWidth);
    EXPECT_EQ(i32At(s, 14), canvas.Template().LeftMarginPx);
    EXPECT_EQ(i32At(s, 30), 20); // left margin in millimetres
    EXPECT_EQ(quint8(s[46]), 1);
    EXPECT_EQ(i32At(s, 47), 2000);
    EXPECT_EQ(i32At(s, 51), 1);
    EXPECT_EQ(i32At(s, 55), 3);
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(i32At(s, 59 + 4 * l), 3);
    EXPECT_EQ(i32At(s, 59 + 12), 0); // the first line record: its index
}

TEST_F(TemplateStreamTest, WrittenReadAndWrittenAgainIsByteIdentical) {
    TReportControl again;
    ASSERT_TRUE(loadInto(again, saved));
    EXPECT_EQ(savedBy(again), saved);
    // And through the reader and writer alone.
    const auto read = ReadTemplateStream(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(WriteTemplateStream(*read, read->Lines), saved);

    const TReportTemplate& t = again.Template();
    EXPECT_EQ(t.Lines[1]->Cells[0]->Text, "{客户编号}");
    EXPECT_EQ(t.Lines[1]->Cells[2]->DisplayFormat, "0,.00");
    EXPECT_EQ(t.Lines[1]->Cells[2]->FillColor, 0xE2FCF8u);
    EXPECT_EQ(t.Lines[0]->Cells[0]->Font.FaceName, "楷体_GB2312");
    EXPECT_EQ(t.Lines[0]->Cells[0]->Font.Weight, 700);
    EXPECT_TRUE(t.Lines[2]->Cells[2]->HasPicture);
    EXPECT_EQ(t.Lines[2]->Cells[2]->Picture.size(), QSize(8, 6));
    EXPECT_FALSE(t.Lines[0]->Cells[2]->HasPicture);
    EXPECT_EQ(t.Lines[0]->Height(), 40);
}

TEST_F(TemplateStreamTest, MergedCellsReferToOneAnotherByLineAndColumn) {
    // The master (line 0, column 1) lists S = 2 covered cells: (1, 1) and (2, 1).
    const QByteArray masterList = QByteArray::fromHex("02000000"
                                                      "01000000"
                                                      "01000000"
                                                      "02000000"
                                                      "01000000");
    EXPECT_EQ(saved.count(masterList), 1);
    // Each covered cell names (0, 1) as its master and covers none; the next cell (column 2,
    // inset 5) follows.
    EXPECT_EQ(saved.count(QByteArray::fromHex("00000000"
                                              "01000000"
                                              "00000000"
                                              "05000000"
                                              "02000000")),
              2);
    const TReportTemplate& t = canvas.Template();
    const TReportCell* master = t.Lines[0]->Cells[1].get();
    ASSERT_EQ(master->MergedCells.size(), 2u);
    EXPECT_EQ(master->MergedCells[0], t.Lines[1]->Cells[1].get());
    EXPECT_EQ(master->MergedCells[1], t.Lines[2]->Cells[1].get());
    EXPECT_EQ(t.Lines[2]->Cells[1]->MergeMaster, master);
}

TEST_F(TemplateStreamTest, LoadingPutsTheTemplatesPaperIntoThePrinterAndSavingStoresThePrinters) {
    auto t = threeLines();
    t->PaperSize = 8;
    t->Orientation = 2;
    t->PaperLength = 4200;
    t->PaperWidth = 2970;
    ASSERT_TRUE(loadInto(canvas, streamOf(*t)));
    const prn::TDeviceMode& dm = prn::CurrentPrinter().DevMode;
    EXPECT_EQ(dm.PaperSize, 8);
    EXPECT_EQ(dm.Orientation, 2);
    EXPECT_EQ(prn::CurrentPrinter().PageLayout().orientation(), QPageLayout::Landscape);
    prn::CurrentPrinter().DevMode.PaperSize = 9;
    const QByteArray s = savedBy(canvas);
    EXPECT_EQ(i32At(s, s.size() - 20), 9);
    EXPECT_EQ(i32At(s, s.size() - 16), 2);
    prn::CurrentPrinter().DevMode = prn::TDeviceMode();
    prn::CurrentPrinter().ResetDC();
}

// A stream of an older version: one line of two cells, "甲" with no format, "乙".
QByteArray olderStream(quint16 magic) {
    QByteArray s;
    auto i32 = [&](qint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        s.append(b, 4);
    };
    s.append(char(magic & 0xFF)).append(char(magic >> 8));
    for (int v : {100, 758, 1037, 72, 70, 36, 52, 20, 20, 10, 15})
        i32(v);
    s.append(char(1));
    i32(2000);
    i32(1);
    i32(1);
    i32(2);
    for (int v : {0, 20, 0, 70, 72, 70, 672, 90})
        i32(v);
    for (int c = 0; c < 2; ++c) {
        for (int v : {5, c, 72 + 300 * c, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0})
            i32(v);
        for (int b = 0; b < 4; ++b) {
            s.append(char(1));
            i32(1);
        }
        for (int v : {0, 0, 0xFFFFFF, 0, 1})
            i32(v);
        const QByteArray text = c == 0 ? QByteArray("\xBC\xD7") : QByteArray("\xD2\xD2"); // 甲, 乙 in GBK
        i32(2);
        s.append(text);
        if (magic != 0xAA55) i32(0);
        for (int v : {-16, 0, 0, 0, 0})
            i32(v);
        QByteArray fontBytes(8, '\0');
        fontBytes[3] = 1;
        s.append(fontBytes);
        QByteArray face("\xCB\xCE\xCC\xE5"); // 宋体
        face.resize(32, '\0');
        s.append(face);
        for (int v : {-1, -1, 0})
            i32(v);
    }
    for (int v : {9, 1, 2970, 2100, 0})
        i32(v);
    return s;
}

TEST_F(TemplateStreamTest, OlderVersionsLoadAndAreWrittenBackAsTheCurrentOne) {
    for (quint16 magic : {quint16(0xAA55), quint16(0xAA56)}) {
        ASSERT_TRUE(loadInto(canvas, olderStream(magic))) << std::hex << magic;
        const TReportTemplate& t = canvas.Template();
        ASSERT_EQ(t.Lines.size(), 1u);
        EXPECT_EQ(t.Lines[0]->Cells[0]->Text, "甲");
        EXPECT_EQ(t.Lines[0]->Cells[1]->Text, "乙");
        EXPECT_TRUE(t.Lines[0]->Cells[1]->DisplayFormat.isEmpty());
        EXPECT_FALSE(t.Lines[0]->Cells[1]->HasPicture);
        const QByteArray s = savedBy(canvas);
        EXPECT_EQ(qFromLittleEndian<quint16>(s.constData()), 0xAA57);
        EXPECT_EQ(s.size(), olderStream(0xAA56).size() + 2); // a picture byte for each cell
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TemplateStreamTest, AMalformedStreamIsRefusedAndTheOpenTemplateStays) {
    // The first cell record's text length; the master's list of covered cells; the master
    // reference of the first covered cell.
    const qsizetype firstText = 59 + 4 * 3 + 32 + 100;
    const qsizetype coveredList = fixture.indexOf(QByteArray::fromHex("02000000"
                                                                      "01000000"
                                                                      "01000000"
                                                                      "02000000"
                                                                      "01000000"));
    const qsizetype coveredMaster = fixture.indexOf(QByteArray::fromHex("00000000"
                                                                        "01000000"
                                                                        "00000000"
                                                                        "05000000"
                                                                        "02000000"));
    ASSERT_GT(coveredList, 0);
    ASSERT_GT(coveredMaster, 0);
    auto patched = [&](qsizetype at, qint32 v) {
        QByteArray s = fixture;
        setI32(s, at, v);
        return s;
    };
    QByteArray pictureCell = [] {
        auto t = makeTemplate({{""}});
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        t->Lines[0]->Cells[0]->SetPicture(image);
        return streamOf(*t);
    }();
    // The first line record, its first cell record, that cell's font (after its text, its empty
    // display format and its picture flag), the paper's length and width.
    const qsizetype firstLine = 59 + 4 * 3, firstCell = firstLine + 32;
    const qsizetype firstFont = firstText + 4 + i32At(fixture, firstText) + 4 + 1;
    ASSERT_EQ(i32At(fixture, firstFont), -14);
    const qsizetype paperLength = fixture.size() - 12;
    const qsizetype pictureSize = 59 + 4 + 32 + 100 + 4 + 4 + 1 + 2;
    ASSERT_EQ(pictureCell.mid(pictureSize - 2, 2), "BM");
    setI32(pictureCell, pictureSize, 0x7FFFFFFF);

    const struct {
        const char* what;
        QByteArray stream;
    } damaged[] = {
        {"empty", QByteArray()},
        {"short", fixture.left(fixture.size() / 2)},
        {"without its trailer", fixture.left(fixture.size() - 4)},
        {"wrong magic", QByteArray("\x58\xAA") + fixture.mid(2)},
        {"text of 5000 bytes", patched(firstText, 5000)},
        {"negative text length", patched(firstText, -1)},
        {"negative line count", patched(55, -3)},
        {"more lines than bytes", patched(55, 100000)},
        {"a line without cells", patched(59, 0)},
        {"a cell count past the end", patched(59, 1 << 28)},
        {"covered cell past the last line", patched(coveredList + 12, 7)},
        {"master past the last column", patched(coveredMaster + 4, 3)},
        {"a covered cell its master does not list", patched(coveredList, 1)},
        {"picture larger than the stream", pictureCell},
        {"a master covering more lines than follow", patched(coveredList, 3)},
        // Geometry no page can hold.
        {"a cell 2147483647 wide", patched(firstCell + 12, 0x7FFFFFFF)},
        {"a cell of negative width", patched(firstCell + 12, -5)},
        {"a cell's box past any page", patched(firstCell + 24, -0x7FFFFFFF)},
        {"a text inset wider than a page", patched(firstCell, 1 << 16)},
        {"a border wider than a page", patched(firstCell + 61, 100000)},
        {"a letter higher than a page", patched(firstFont, std::numeric_limits<qint32>::min())},
        {"a line dragged higher than a page", patched(firstLine + 8, 1 << 20)},
        {"a line below any page", patched(firstLine + 12, 0x7FFFFFFF)},
        {"a page 2147483647 high", patched(10, 0x7FFFFFFF)},
        {"a page 0 wide", patched(6, 0)},
        {"a page 0 high", patched(10, 0)},
        {"a negative margin", patched(14, -1)},
        {"a paper length beyond its 16-bit field", patched(paperLength, 40000)},
        {"more body lines than lines", patched(fixture.size() - 4, 4)},
    };
    for (const auto& d : damaged) {
        messages.clear();
        EXPECT_FALSE(loadInto(canvas, d.stream)) << d.what;
        EXPECT_EQ(messages.texts(), QStringList{"格式不正确"}) << d.what;
        EXPECT_EQ(savedBy(canvas), saved) << d.what;
        EXPECT_FALSE(ReadTemplateStream(d.stream)) << d.what;
    }
}

// Thousands of streams made from a shipped template and the fixture by changing a few bytes or
// ints (to values at the edges of what fields hold, or a little off what they were): each is
// refused or loads; a loaded one lays out, draws, and is written back as a stream that loads.
TEST(TemplateStreamMutations, EveryMutatedStreamIsRefusedOrLoadsLaysOutAndDraws) {
    const QByteArray sources[] = {
        DefaultTemplateStream(QStringLiteral("客户资料"),
                              {{QStringLiteral("客户编号"), 10}, {QStringLiteral("客户名称"), 20}},
                              TDefaultTemplateLayout::List),
        streamOf(*threeLines()),
    };
    const qint32 edges[] = {0,
                            1,
                            -1,
                            10,
                            0x7F,
                            0xFF,
                            0x7FFF,
                            0x8000,
                            0xFFFF,
                            MaxReportExtent,
                            MaxReportExtent + 1,
                            MaxReportPosition,
                            MaxReportPosition + 1,
                            std::numeric_limits<qint32>::max(),
                            std::numeric_limits<qint32>::min()};
    std::mt19937 random(20261227);
    QImage page(300, 300, QImage::Format_RGB32);
    int loaded = 0;
    // Each source with each page side 0 (width at 6, height at 10) comes first: no page, no print.
    for (int i = -4; i < 3000; ++i) {
        QByteArray s = sources[(i + 4) % 2];
        if (i < 0) {
            setI32(s, i < -2 ? 6 : 10, 0);
            EXPECT_FALSE(ReadTemplateStream(s, true)) << i;
            EXPECT_FALSE(ReadTemplateStream(s, false)) << i;
            continue;
        }
        for (int edit = 0, edits = 1 + int(random() % 3); edit < edits; ++edit) {
            const qsizetype at = qsizetype(random() % quint32(s.size() - 4));
            switch (random() % 3) {
            case 0:
                s[at] = char(random());
                break;
            case 1:
                setI32(s, at, edges[random() % std::size(edges)]);
                break;
            default:
                setI32(s, at, qint32(quint32(i32At(s, at)) + random() % 64 - 32));
                break;
            }
        }
        SCOPED_TRACE(i);
        for (const bool attached : {true, false}) {
            const auto t = ReadTemplateStream(s, attached);
            if (!t) continue;
            ++loaded;
            if (attached) t->Relayout();
            QPainter painter(&page);
            for (const auto& line : t->Lines)
                for (const auto& cell : line->Cells)
                    cell->Draw(painter, attached);
            if (attached) EXPECT_TRUE(ReadTemplateStream(WriteTemplateStream(*t, t->Lines)));
        }
    }
    // Most changes leave a stream that still loads, so the layout is reached often.
    EXPECT_GT(loaded, 1000);
}

TEST_F(TemplateStreamTest, TheRunTimeRefusesADamagedStreamOrFileWithItsOwnMessage) {
    TempHome home;
    TReportRunTime runTime;
    ASSERT_TRUE(runTime.LoadTemplateFromStream(saved));
    const QByteArray before = WriteTemplateStream(runTime.Template(), runTime.Template().Lines);
    QByteArray bad = saved;
    setI32(bad, 59 + 4 * 3 + 32 + 100, 5000);
    EXPECT_FALSE(runTime.LoadTemplateFromStream(bad));
    EXPECT_EQ(messages.last(), "格式不正确...");
    const QString file = home.path() + "/bad";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bad);
    out.close();
    runTime.SetReportFile(file);
    EXPECT_EQ(messages.last(), "打开报表错误");
    EXPECT_EQ(WriteTemplateStream(runTime.Template(), runTime.Template().Lines), before);
}

} // namespace
