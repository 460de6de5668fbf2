/*
 * Forwards to the full ApriFinestraEmail on the sending page, with testo as body and no
 * attachments or subject, and drops the result.
 */
#include "office/registry_mail.h"

#include "office/mail/mail_window.h"

namespace qo {

void ApriFinestraEmail(const QString& destinatario, const QString& copia, const QString& nascosta,
                       RecArchivio* archivio, ELEM* elemento, int tipo, const QString& testo) {
  ApriFinestraEmail(destinatario, copia, nascosta, archivio, elemento, tipo, false, false,
                    QString(), QString(), testo, QString());
}

}  // namespace qo
