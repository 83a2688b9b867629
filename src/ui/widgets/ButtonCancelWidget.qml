import QtQuick
import Zadirav

// The grey "Huỷ" button of dialogs and forms.
ButtonSimpleWidget {
    text: "Huỷ"
    backgroundColor: CustomStyle.bgButtonSecond
    textColor: CustomStyle.tcButtonSecond
}
