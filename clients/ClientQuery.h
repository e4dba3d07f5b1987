#pragma once
// The client query of a window that writes XB_CLIENT_TABLE (the client list window, the client
// pickers): the rules of ClientTable.h installed on a TXBQuery, its statements by CLIENT_RECORD_ID,
// the editable status and the telephone search copy written before every post.
#include "core/QueryDescriptors.h"
#include "platform/db/Query.h"

class TXBQuery;

// What the query points at; the owner keeps it as long as the query is used.
struct TClientQueryRules {
    TCheckDataArray Checks;
    TInsertDataArray Inserts;
    TEditDataArray Edits;
    TUpdateSQL Update;
};

// Installs the rules on `query`: table XB_CLIENT_TABLE, insert, modify and delete statements over
// its columns by CLIENT_RECORD_ID, the uniqueness checks with the two captions, the append defaults
// (client numbering when the setting "客户编号" is "是"), the edit defaults, the status lock "未审核"
// and CLIENT_PHONE_NEW := " " + CLIENT_PHONE + " " before every post (after the window's own
// BeforePost handler, which it keeps). Reads the settings table; failures throw EDatabaseError.
void SetupClientQuery(TXBQuery& query, TClientQueryRules& rules, const QString& numberCaption,
                      const QString& nameCaption);
