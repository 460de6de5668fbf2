/*
 * Opens the mail window for a whole registry or on its account page. For a registry it gathers the
 * elements' addresses into one message, shows the window modally, then stores the window's
 * settings and leaves the outcome in EsitoInvioEmail as well as returning it.
 */
#include "office/office_windows.h"

#include "documents/store/texts/document_mail_texts.h"
#include "foundation/files/paths.h"
#include "foundation/windows/messages/messages.h"
#include "office/mail/mail_window.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_log_names.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/search_window.h"

namespace qo {

int InviaEmailRicercati(RecArchivio* archivio, bool tutti) {
  if (!archivio) return 0;
  const QString plurale = NomeElementiArchivio(archivio);
  if (!tutti && !RicercaElementi(archivio, plurale + QStringLiteral(" a cui inviale l'Email"),
                                 false, false, false, false, false, false))
    return 0;
  QString indirizzi, nomi;
  for (ELEM* e = archivio->PE; e; e = e->Psucc) {
    // With tutti no search has run, so the selection mark is looked at only when the person chose
    // the elements.
    if (!tutti && !e->ValidoSel) continue;
    const QString email =
        archivio->DAT.iNcEmail > 0
            ? LeggiCampoElementoPulito(archivio, e, archivio->DAT.iNcEmail).trimmed()
            : QString();
    if (!email.isEmpty())
      indirizzi += email + u',';
    else
      nomi += (nomi.isEmpty() ? QString() : QStringLiteral("-")) +
              LeggiCampoElementoNumPulito(archivio, e, 1);
  }
  if (indirizzi.isEmpty()) {
    Avvisa(QStringLiteral("Non vi sono indirizzi email fra ") + plurale +
           QStringLiteral(" ricercati"));
    return 0;
  }
  if (archivio->DAT.SegnErrIndEmailOk && !nomi.isEmpty())
    Avvisa(QStringLiteral("Non hanno l'indirizzo Email: ") + nomi);
  const QString file = PercorsoFileAzienda(QStringLiteral("EmailCliFor_"), QStringLiteral("dat"));
  const TestoEmailDoc t = LeggiFileDatiEmail(file, 0);
  // Each address ends with a comma, so one address gives a count of 1. A single address goes in
  // "A"; several go in "Ccn", where the recipients do not see one another, and "A" then takes the
  // address of the data file.
  const bool piu = indirizzi.count(u',') > 1;
  TFormEmail finestra(0, false);
  finestra.mantieniUltimoOggetto = true;
  finestra.Prepara(piu ? t.a : indirizzi, QString(), piu ? indirizzi : QString(), false, false,
                   file, {}, {}, QString());
  // Must follow Prepara, which reads the data file: the recipients set here take the place of the
  // file's.
  finestra.ImpostaDestinatari(piu ? t.a : indirizzi, t.ccOk ? t.cc : QString(),
                              piu ? indirizzi : QString(), piu);
  platform::MostraModale(finestra);
  MemorizzaImpostazioniEmail(finestra, 0);
  EsitoInvioEmail = finestra.Risultato();
  return EsitoInvioEmail;
}

void ApriConfigEmail(int tipo) {
  ApriFinestraEmail(QString(), QString(), QString(), nullptr, nullptr, tipo, true, false, QString(),
                    QString(), QString(), QString());
}

}  // namespace qo
