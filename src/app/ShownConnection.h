#pragma once
/// What a run says when its source does not connect: a first line naming what it tried to reach
/// and why it failed, and a second holding the connection, the password masked in both. For
/// SQL Server's drivers these are the original program's lines, "Failed to connect to SQL
/// Server: " and the provider's connection text ("Provider=SQLOLEDB;Data Source=...;"), the
/// further attributes after it; for any other driver, or a data source, "Failed to connect to
/// the source: " and the ODBC connection text that was sent.

#include <string>
#include <string_view>

#include "platform/source/Connection.h"

namespace corvane {

/// The first line: `reason` after the lead-in that `values` call for (SQL Server's when they are
/// not known), every whole-value occurrence of `password` masked.
std::string connectionFailure(const source::ConnectionValues* values, std::string_view reason,
                              std::string_view password);

/// The second line: the connection of `values`, the password field showing the fixed mask and
/// the password masked wherever else it stands as a whole value.
std::string shownConnection(const source::ConnectionValues& values);

}  // namespace corvane
