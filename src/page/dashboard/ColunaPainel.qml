import QtQuick
import Norvak

// A column of the dashboard's grid: the whole row below the xl class, half of it from there up.
// Columns that wrap onto a new line keep a gap between them.
ColunaGrade {
    classes: "col-12 col-sm-12 col-xl-6"
    paddingVertical: 5
}
