#pragma once

// The window that names the categories of one kind (0-2 customer codes 1 to 3, 3-5 service
// codes 1 to 3, 6 service type).

namespace qo {

void PersonalizzaCategorie(int tipo);

}  // namespace qo
