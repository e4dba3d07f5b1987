// The return-visit browse window driven offscreen: the first find, the region tree, the sort
// choice, the edit window opened on the list, the field set-up and its layout reset.
#include "visits/ClientDemandForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "reports/SelectPrintTableForm.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"
#include "tests/visits/VisitWindowFixture.h"
#include "visits/EditClientDemandForm.h"
#include "visits/SetClientDemandFieldForm.h"
#include <QTableView>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

namespace {
// Starts with two clients in different regions and one visit for each: N-1 under region 001001,
// and N-2, already audited, under 002. The expected lists below rest on these rows. A test that
// opens the window again must close and delete the old one first, because open() simply overwrites
// the pointer.
class ClientDemandFormTest : public VisitWindowTest {
protected:
    ClientDemandFormTest() {
        grant("售后回访资料管理");
        IsSystemUser = true;
        addClient("C1", "1001", "甲公司", "001001");
        addClient("C2", "1002", "乙公司", "002");
        addVisit("V1", "C1", "N-1");
        addVisit("V2", "C2", "N-2", "已审核");
    }
    // The QPointer becomes null when a test deletes the window itself, and deleting null does
    // nothing.
    ~ClientDemandFormTest() override {
        if (form) form->close();
        delete form;
    }
    // Opens the window; its first find takes all data, or is cancelled; then the sort choice
    // `sort` when one is asked.
    TClientDemandForm& open(bool allData = true, int sort = -1) {
        // Scripts are queued before the window is built, because the first find runs its modal
        // window inside the calls below. Returning -1 keeps the result that the button set. The
        // sort answer is queued second, as that question follows the find.
        pushScript([allData](ui::TForm* f) {
            EXPECT_EQ(f->windowTitle(), "售后回访资料查找窗口");
            if (!allData) return int(ui::mrCancel);
            clickNamed(f, "AllDataButton");
            return -1;
        });
        if (sort >= 0) chooseNext(sort);
        form = new TClientDemandForm;
        showActive(form);
        return *form;
    }
    // Walks the window's own query, so it moves the current record and ends on the first one,
    // wherever it stood before. A closed query gives an empty list, the same as one without rows.
    QStringList listed() {
        QStringList ids;
        TXBQuery* q = form->Query;
        if (!q->Active()) return ids;
        for (q->First(); !q->Eof(); q->Next())
            ids << q->FieldByName("DEMAND_ID")->AsString();
        q->First();
        return ids;
    }
    // Region codes grow by three characters a level. For "001001" the node "001" is expanded
    // first, then the node with the full code becomes current; "001" itself needs no expanding. A
    // code that no node has leaves the selection as it was.
    void select(const QString& code) {
        TXBTreeView& tree = *form->XBTreeView;
        for (int n = 3; n < code.size(); n += 3)
            for (QTreeWidgetItemIterator it(&tree); *it; ++it)
                if (tree.GetTreeNodeID(*it) == code.left(n)) tree.expandItem(*it);
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if (tree.GetTreeNodeID(*it) == code) tree.setCurrentItem(*it);
    }
    QPointer<TClientDemandForm> form;
};
} // namespace

TEST_F(ClientDemandFormTest, TheFirstFindCancelledShowsNothingUntilAFind) {
    // With both field tables emptied, opening the window has to fill them again, which the two row
    // counts below check.
    t.exec("DELETE FROM SYS_CLIENT_DEMAND_FIELD_TABLE; DELETE FROM SYS_CLIENT_FIELD_TABLE");
    open(false);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE").toInt(), 8);
    EXPECT_EQ(form->windowTitle(), "售后回访资料管理窗口");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_DEMAND_FIELD_TABLE").toInt(), 6);
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：不显示资料");
    EXPECT_EQ(listed(), QStringList{});
    // Before a find the order names the bare column; after it, the columns carry the alias A and
    // the date joins as second key.
    EXPECT_EQ(form->OrderByText, " ORDER BY DEMAND_ID");
    pushScript([](ui::TForm* f) {
        clickNamed(f, "AllDataButton");
        return -1;
    });
    // F10 opens the find window again, and the script queued above answers it.
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(listed(), (QStringList{"N-1", "N-2"}));
    EXPECT_EQ(form->OrderByText, " ORDER BY A.DEMAND_ID,A.DEMAND_DATE");
    // The grid: the client's number counts the rows, the visit's date and time texts are shown.
    EXPECT_EQ(form->DBGrid1->ColumnByFieldName("CLIENT_ID")->Title(), "产品ID");
    EXPECT_EQ(form->DBGrid1->ColumnByFieldName("DEMAND_DATE_TIME")->Title(), "回访时间");
    // listed() went back to the first record, so these values belong to N-1.
    EXPECT_EQ(form->Query->FieldByName("DEMAND_DATE_TIME")->AsString(), "2025-02-01 10:00");
    EXPECT_EQ(form->Query->FieldByName("CLIENT_REGION_NAME")->AsString(), "海淀");
}

TEST_F(ClientDemandFormTest, ARegionListsTheVisitsOfItsClientsAndTheSortChoiceOrdersByTheDate) {
    open();
    EXPECT_EQ(listed(), (QStringList{"N-1", "N-2"}));
    // Client C1 sits one level lower, in 001001, so choosing a region must take in the regions
    // below it.
    select("001");
    EXPECT_EQ(listed(), QStringList{"N-1"});
    select("002");
    EXPECT_EQ(listed(), QStringList{"N-2"});
    select("G001");
    EXPECT_EQ(listed(), (QStringList{"N-1", "N-2"}));

    // Two sort keys: the question comes at every find; the visit time orders by its date.
    t.exec("UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME IN "
           "('DEMAND_ID', 'DEMAND_DATE_TIME')");
    form->close();
    delete form;
    // Answer 0 picks the first of the two keys, so the order names one column instead of the
    // default pair.
    open(true, 0);
    EXPECT_EQ(form->OrderByText, " ORDER BY A.DEMAND_ID");
    pushScript([](ui::TForm* f) {
        clickNamed(f, "AllDataButton");
        return -1;
    });
    // Queued after the find script, in the order in which the two windows appear.
    chooseNext(1); // "按回访时间排序"
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(form->OrderByText, " ORDER BY A.DEMAND_DATE");
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(ClientDemandFormTest, AddingFromTheListAndTheButtonsUnderIt) {
    open();
    onNextModal<TEditClientDemandForm>([](TEditClientDemandForm& w) {
        EXPECT_EQ(w.EditDataSet->State(), TDataSetState::dsInsert);
        // The new record already has its id while the data set is still in insert state.
        EXPECT_TRUE(w.EditDataSet->FieldByName("DEMAND_RECORD_ID")->AsString().startsWith("S"));
        EXPECT_TRUE(w.Button_Client->isVisible());
        pressKey(&w, Qt::Key_F9);
    });
    pressKey(form, Qt::Key_F5);
    // F6 and a double click show the current visit without editing it, also an audited one.
    form->Query->Last();
    // The first pass uses F6, the second a double click on row RecordCount() - 1, so both aim at
    // the last record, where Last() put the cursor.
    for (bool key : {true, false}) {
        onNextModal<TEditClientDemandForm>([](TEditClientDemandForm& w) {
            EXPECT_EQ(w.EditDataSet->State(), TDataSetState::dsBrowse);
            EXPECT_FALSE(w.Panel3->isVisibleTo(&w));
            pressKey(&w, Qt::Key_Escape);
        });
        if (key)
            pressKey(form, Qt::Key_F6);
        else
            doubleClickAt(*form->DBGrid1, form->DBGrid1->View()
                                              ->visualRect(form->DBGrid1->View()->model()->index(
                                                  form->Query->RecordCount() - 1, 1))
                                              .center());
    }
    // Checked before the list is emptied, so the messages compared further down come from the
    // empty window alone.
    EXPECT_TRUE(t.messages.texts().isEmpty()) << t.messages.texts().join(",").toStdString();

    t.exec("DELETE FROM XB_CLIENT_DEMAND_TABLE");
    form->close();
    delete form;
    open();
    pressKey(form, Qt::Key_F6);
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form->SpeedButton4, Qt::LeftButton);
    // One message for each action in turn: F6, SpeedButton1, SpeedButton4.
    EXPECT_EQ(t.messages.texts(), (QStringList{"没有售后回访资料", "没有售后回访记录",
                                               "没有售后回访记录,不能有售后回访电子文档"}));
    // The reminders of an empty list: nothing, and no message.
    QTest::mouseClick(form->SpeedButton6, Qt::LeftButton);
    // Still three, so SpeedButton6 added none.
    EXPECT_EQ(t.messages.texts().size(), 3);
    EXPECT_TRUE(form->SpeedButton6->isEnabled());

    QString index, registration;
    // The script copies what the window was given and cancels, so nothing is printed. The
    // static_cast holds only while the print button opens this form and no other. The locals can
    // be captured by reference because the click returns after the modal window has closed.
    pushScript([&](ui::TForm* f) {
        auto* choice = static_cast<TSelectPrintTableForm*>(f);
        index = choice->GPRINT_INDEX;
        registration = choice->MasterDataSetName + "|" + choice->DetailDataSetName;
        return int(ui::mrCancel);
    });
    QTest::mouseClick(form->button_print, Qt::LeftButton);
    EXPECT_EQ(index, "ClientDemandForm");
    // No data set is registered: the templates print the list through the default one.
    EXPECT_EQ(registration, "|");
}

TEST_F(ClientDemandFormTest, TheToolBarAuditsUnderItsOwnCaption) {
    open();
    QStringList shown;
    // isVisibleTo leaves out hidden buttons, so one of those may carry the other caption without
    // failing the test.
    for (QToolButton* b : form->findChildren<QToolButton*>())
        if (b->isVisibleTo(form)) shown << b->text();
    EXPECT_TRUE(shown.contains("审核")) << shown.join(",").toStdString();
    EXPECT_FALSE(shown.contains("确认")) << shown.join(",").toStdString();
    EXPECT_EQ(form->button_check->text(), "审核");
}

// After a first start only the client's number and name have program-wide captions; the window
// names the client columns from the client dictionary, and the product by its usual name when the
// dictionary has no row for it.
TEST_F(ClientDemandFormTest, NoHeadingFindFieldOrHeaderShowsAColumnName) {
    // The first pass runs with no client dictionary, the second with just the product's row
    // missing. Opening the window in the first pass fills the table again, so the second has a row
    // to delete.
    for (const char* emptying : {"DELETE FROM SYS_CLIENT_FIELD_TABLE",
                                 "DELETE FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = 'ENDPRODUCT_NAME'"}) {
        SCOPED_TRACE(emptying);
        t.exec(emptying);
        // This map outlives the window, so it is reset on each pass; a caption left from the pass
        // before could hide a missing one.
        ClientFieldCaption.clear();
        ClientFieldCaption.insert("CLIENT_ID", "客户编号");
        ClientFieldCaption.insert("CLIENT_NAME", "客户名称");
        open();
        expectColumnsNamed(*form->DBGrid1, form, {"产品ID", "客户名称", "产品型号"});

        // Makes N-1 current, because the heading checked below must show its client, 1001. An
        // ASSERT stops here rather than comparing another visit's heading.
        ASSERT_TRUE(form->Query->Locate("DEMAND_ID", "N-1"));
        onNextModal<TEditClientDemandForm>([](TEditClientDemandForm& w) {
            EXPECT_EQ(w.Label24->Caption(), "产品ID:1001  客户名称:甲公司  产品型号:空调  ");
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(form, Qt::Key_F6);
        form->close();
        delete form;
    }
}

TEST_F(ClientDemandFormTest, AFieldSetUpChangeDropsEveryonesLayouts) {
    // U7 is active and owns one layout row in each of three tables. U8 is a stopped user and must
    // not turn up in the update table at the end.
    t.exec("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, STOP_RIGHT) VALUES ('U7', '李', '有效'), "
           "('U8', '王', '停用');"
           "INSERT INTO SYS_SELECT_CLIENT_DEMAND_TABLE (USE_ID, FORM_NAME) VALUES ('U7', "
           "'SelectClientDemandForm');"
           "INSERT INTO SYS_CLIENT_DEMAND_QUERY_TABLE (USE_ID, FORM_NAME) VALUES ('U7', "
           "'ClientDemandQueryForm');"
           "INSERT INTO SYS_CLIENT_DEMAND_TABLE (USE_ID, FORM_NAME) VALUES ('U7', 'ClientDemandForm')");
    IsSystemUser = false;
    open();
    EXPECT_FALSE(form->Button_Other->isVisibleTo(form));
    // The button is hidden from this user and cannot be clicked, so its handler is called directly
    // to show that it refuses by itself.
    form->Button_OtherClick(form);
    EXPECT_EQ(t.messages.last(), "只有系统管理员才能设置");
    form->close();
    delete form;

    IsSystemUser = true;
    open();
    // A designer closed without a change drops nothing.
    // "设 置" stands after the record moves; F8 reaches no button here.
    pressKey(form, Qt::Key_F8);
    // Position is compared on both sides: right of button_Last and left of button_check.
    EXPECT_GT(form->Button_Other->x(), form->button_Last->x());
    EXPECT_LT(form->Button_Other->x(), form->button_check->x());
    onNextModal<TSetClientDemandFieldForm>([](TSetClientDemandFieldForm& d) { clickButton(d.Button_Close); });
    clickButton(form->Button_Other);
    // U7's row is still there, so merely closing the designer does not count as a change.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_DEMAND_TABLE").toInt(), 1);

    // Two modal windows are nested here. The inner script must be queued before SpeedButton[6] is
    // clicked, because that click does not return until the window it opens has closed. Closing
    // the designer then hands control back to the browse window, which drops the layouts.
    onNextModal<TSetClientDemandFieldForm>([](TSetClientDemandFieldForm& designer) {
        pushScript([](ui::TForm* f) {
            chooseComboItem(f->findChild<QComboBox*>("XBComboBox1"), "3字符字段");
            clickNamed(f, "Button_ok");
            return -1;
        });
        clickButton(designer.SpeedButton[6]);
        clickButton(designer.Button_Close);
    });
    clickButton(form->Button_Other);
    for (const char* table :
         {"SYS_SELECT_CLIENT_DEMAND_TABLE", "SYS_CLIENT_DEMAND_QUERY_TABLE", "SYS_CLIENT_DEMAND_TABLE"})
        EXPECT_EQ(t.value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0) << table;
    // group_concat joins the rows with commas, so this exact text also proves that there is one
    // row only, for U7 and not for U8.
    EXPECT_EQ(
        t.value("SELECT group_concat(USE_ID || '/' || DBGRID_NAME) FROM SYS_DBGRID_UPDATE_TABLE").toString(),
        "U7/GDEMAND_SHOW_NAME");
    EXPECT_TRUE(DemandLayoutReset[DemandListsLayoutFlag]);
    // The field added in the designer has to appear in the grid that is already open, without a
    // new window.
    ASSERT_NE(form->DBGrid1->ColumnByFieldName("DEMAND_TEXT_FIELD3"), nullptr);
    EXPECT_EQ(listed(), (QStringList{"N-1", "N-2"}));
}

TEST_F(ClientDemandFormTest, TheVisitTimeIsFoundByItsDateAndThePhoneByTheClientsSearchCopy) {
    // The spaces are part of the stored value, and a find for 0571888 must match it all the same.
    t.exec("UPDATE XB_CLIENT_TABLE SET CLIENT_PHONE_NEW = ' 0571888 ' WHERE CLIENT_RECORD_ID = 'C2'");
    open();
    QStringList found;
    // Entries without a FindType are passed over. Exactly one searchable entry may carry this
    // caption, and it must be DEMAND_DATE with type D, not the DEMAND_DATE_TIME text that the grid
    // shows.
    for (const TFieldsData& f : form->FieldsArray)
        if (!f.FindType.isEmpty() && f.DisplayName == QStringLiteral("回访时间"))
            found << f.FieldName + ":" + f.FindType;
    EXPECT_EQ(found, QStringList{"DEMAND_DATE:D"});

    pushScript([](ui::TForm* f) {
        chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "联系电话");
        // Set up before the click, since the button below is what asks for the number.
        enterPhoneNext("0571888");
        clickButton(f->findChild<TXBComboEdit*>("DateEdit")->Button());
        clickNamed(f, "DownButton");
        clickNamed(f, "SureButton");
        return -1;
    });
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(listed(), QStringList{"N-2"});
    EXPECT_TRUE(form->XB3DLabel1->Caption().endsWith("联系电话 等于 0571888"))
        << form->XB3DLabel1->Caption().toStdString();

    // The caption the time is shown under finds by the date.
    t.exec("UPDATE XB_CLIENT_DEMAND_TABLE SET DEMAND_DATE = '2025-02-02' WHERE DEMAND_ID = 'N-1'");
    pushScript([](ui::TForm* f) {
        // The phone condition of the last find is still listed. It is cleared first, because it
        // matches N-2 alone and together with the date of N-1 would find nothing.
        f->findChild<QListWidget*>("ListBox1")->setCurrentRow(0);
        clickNamed(f, "ClearButton");
        chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "回访时间");
        chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), "等于");
        typeText(f->findChild<TXBComboEdit*>("DateEdit"), "2025-02-02");
        clickNamed(f, "DownButton");
        clickNamed(f, "SureButton");
        return -1;
    });
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(t.messages.texts(), QStringList{});
    // Only N-1 was moved to this day, so N-2 in the list would mean that the date condition was
    // not applied.
    EXPECT_EQ(listed(), QStringList{"N-1"});
}
