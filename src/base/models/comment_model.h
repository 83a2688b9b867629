#pragma once

#include "base/json/record.h"

#include <vector>

// The guest's rating, sent with the payment; all absent until the guest rates.
struct CommentModel {
    std::optional<int> star;
    std::optional<std::vector<QString>> commentCheckbox;
    std::optional<QString> textarea;

    bool operator==(const CommentModel&) const = default;
    RECORD(CommentModel, FIELD(star, "star"), FIELD(commentCheckbox, "comment_checkbox"),
           FIELD(textarea, "textarea"))
};
