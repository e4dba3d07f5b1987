#pragma once
// A report's own position in a dataset: the run time walks the records of its datasets through
// one of these and reads their values by row, so the dataset itself (and the grid showing it)
// never moves and none of its scroll events run. First, Next, Prior and Last behave as the
// dataset's own (Next on the last record sets Eof and stays; Last sets Eof; Prior clears it).
class TDataSet;

class TReportCursor {
public:
    // Starts on the dataset's current record.
    explicit TReportCursor(TDataSet* dataSet);

    TDataSet* DataSet() const { return ds; }
    int RecordCount() const;
    // The 0-based row the cursor stands on (meaningless while the dataset is empty).
    int Row() const { return row; }
    bool Bof() const { return bof; }
    bool Eof() const { return eof; }
    void First();
    void Next();
    void Prior();
    void Last();

private:
    TDataSet* ds;
    int row = 0;
    bool bof = false;
    bool eof = false;
};
