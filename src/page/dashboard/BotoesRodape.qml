import QtQuick

// The content of the dashboard's foot: room at the end of the page.
Item { implicitHeight: 8 }
