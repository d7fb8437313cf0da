// The export's computation: from the results report, the registry and the record of the
// numbers each tournament was given, as read, what the export writes (IntRat.TXT, the lines
// added to Palvio2.DBA and to Palvio2.DBT), or that the registry has no number left.
#pragma once

#include <string>
#include <string_view>

#include "intrat/id_registry.h"
#include "intrat/international_table.h"

namespace palvio::intrat {

struct InternationalExport {
  std::string table;        // IntRat.TXT
  IdRegistry registry;      // the registry read, with the lines this export adds and whether
                            // a name needed a number past kHighestNumber (`full`)
  std::string recordLines;  // the lines this export adds to the record Palvio2.DBT
};

// `registry` and `record` are the bytes read, empty for a file not there. `progress` is called
// as buildInternationalTable() calls it. The table is not to be stored when the registry is full:
// a number of five digits could never be found again.
InternationalExport exportInternationalTable(std::string_view results, std::string_view registry,
                                             std::string_view record,
                                             const RoundProgress& progress);

}  // namespace palvio::intrat
