#include "office/office_windows.h"

#include "office/mail/mail_window.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

int InviaEmailRicercati(RecArchivio* archivio, bool tutti) {
  QO_NON_ANCORA_COSTRUITO("InviaEmailRicercati", archivio, tutti);
  return 0;
}

void ApriConfigEmail(int tipo) {
  ApriFinestraEmail(QString(), QString(), QString(), nullptr, nullptr, tipo, true, false, QString(),
                    QString(), QString(), QString());
}

void ApriLettereDocumenti(RecArchivio* archivio, bool stampaOk, bool selezionaPrima,
                          bool controllaArchivio, bool modelloMail, bool singolo) {
  QO_NON_ANCORA_COSTRUITO("ApriLettereDocumenti", archivio, stampaOk, selezionaPrima,
                          controllaArchivio, modelloMail, singolo);
}

void ApriEditorTesti(const QString& destinatario) {
  QO_NON_ANCORA_COSTRUITO("ApriEditorTesti", destinatario);
}

void ApriAppuntamenti(bool mese) {
  QO_NON_ANCORA_COSTRUITO("ApriAppuntamenti", mese);
}

bool ApriParametriAgenda(bool riempiPredefiniti) {
  QO_NON_ANCORA_COSTRUITO("ApriParametriAgenda", riempiPredefiniti);
  return false;
}

void ApriContratto(int modo, const QString& righe, const QString& scadenze, const QString& ordine,
                   ELEM* controparte, int numero, int anno) {
  QO_NON_ANCORA_COSTRUITO("ApriContratto", modo, righe, scadenze, ordine, numero, anno);
  (void)controparte;
}

}  // namespace qo
