#pragma once

namespace tf {

// One slanted line of the hex board: a walk from (RowStartIndex, columnStartIndex) by
// (AddtoRow, AddtoColumn) per step, ending before the first position whose row passes
// rowLastElement or whose column passes columnLastElement.
struct RowColumnData {
    int RowStartIndex = 0;
    int AddtoRow = 0;
    int columnStartIndex = 0;
    int AddtoColumn = 0;
    int rowLastElement = 0;
    int columnLastElement = 0;
};

}  // namespace tf
