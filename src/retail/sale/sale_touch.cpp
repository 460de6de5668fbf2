#include "retail/sale/sale_touch.h"

#include "retail/sale/sale_window.h"

namespace qo {

void CreaPagineTouchVendita(FinestraVendita&) {}
void TastoTastierino(FinestraVendita&, const QString&) {}
void InvioTastierino(FinestraVendita&) {}
void SvuotaCella(FinestraVendita&) {}
void CancellaUltimoCarattere(FinestraVendita&) {}
void ModoRigheGrandi(FinestraVendita&, bool) {}
void LayoutTouch(FinestraVendita&) {}
void AggiornaPannelloTouch(FinestraVendita&) {}

}  // namespace qo
