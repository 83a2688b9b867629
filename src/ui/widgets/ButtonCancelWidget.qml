import QtQuick
import Zadirav

// The grey "Huỷ" button of dialogs and forms.
ButtonSimpleWidget {
    text: StringConfig.cancel
    backgroundColor: CustomStyle.bgButtonSecond
    textColor: CustomStyle.tcButtonSecond
}
