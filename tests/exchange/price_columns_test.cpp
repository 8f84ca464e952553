/*
 * Checks columnNamed against header titles seen in price downloads in several languages. Case,
 * surrounding spaces and trailing asterisks do not matter. Titles with a percent sign go to
 * ChangePercent rather than Change. A title matched only in part, or an empty one, is Other.
 */
#include "exchange/price_columns.h"

#include <gtest/gtest.h>

namespace zorbelix {
namespace {

TEST(PriceColumns, KnowsTheNamesDataSitesUse) {
    struct Case {
        const char* title;
        PriceColumn column;
    };
    using enum PriceColumn;
    // Open and AdjustedClose are recognised even though the CSV reader leaves them out, so its
    // notes can tell a column dropped on purpose from one it does not know.
    const Case cases[] = {
        {"Date", Date},
        {"timestamp", Date},
        {"Datum", Date},
        {"Fecha", Date},
        {"High", High},
        {"Höchstkurs", High},
        {"Plus Haut", High},
        {"Máximo", High},
        {"Low", Low},
        {"Tief", Low},
        {"Plus bas", Low},
        {"Mínimo", Low},
        {"Close", Close},
        {"Close/Last", Close},
        {"Last", Close},
        {"Price", Close},
        {"Schlusskurs", Close},
        {"Zuletzt", Close},
        {"Clôture", Close},
        {"Dernier", Close},
        {"Cierre", Close},
        {"Último", Close},
        {"Close*", Close},
        {"Volume", Volume},
        {"Vol.", Volume},
        {"Volumen", Volume},
        {"Change", Change},
        {"Veränderung", Change},
        {"Veränd. %", ChangePercent},
        {"+/-", Change},
        {"Variación", Change},
        {"Open", Open},
        {"Eröffn.", Open},
        {"Ouverture", Open},
        {"Apertura", Open},
        {"Adj Close", AdjustedClose},
        {"Adj. Close**", AdjustedClose},
        {"Change %", ChangePercent},
        {"+/- %", ChangePercent},
        {"Var. %", ChangePercent},
        {"% var.", ChangePercent},
        {"Variation %", ChangePercent},
        {"  CLOSE  ", Close},
        {"Comment", Other},
        {"Closing", Other},
        {"", Other},
    };
    // The title is streamed onto each failure, since this loop has no SCOPED_TRACE.
    for (const Case& c : cases) EXPECT_EQ(columnNamed(c.title), c.column) << c.title;
}

}  // namespace
}  // namespace zorbelix
