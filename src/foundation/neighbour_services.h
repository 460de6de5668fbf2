#pragma once

// Services of the subsystems above the foundation that foundation routines call in the
// middle of their work: the text print of a table and the text viewer (printing), the system
// settings window (administration), the remote support, the sort dialog of a grid, the
// folder choice and the element names of the main registries (registries), and the choice of
// a default phrase from the notes table (document store). The foundation cannot include
// those subsystems: the shell installs their routines at start (InstallaServiziVicini). A
// service that is not installed keeps its default body, which says so and gives the least
// result (the element names default to the registries' usual names; the phrase choice is a
// routine not built yet, which nothing installs).

#include <QString>

#include <QStringList>

#include <functional>
#include <vector>

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

namespace qo {

struct TabellaTesto;

struct ServiziSottosistemi {
  // StampaTesto: prints rows primaRiga..ultimaRiga and columns primaColonna..ultimaColonna
  // (−1 the last one) of the table (a grid's through TabellaDaGriglia) as a text list under
  // the title; configurazione keeps the print configuration chosen between calls.
  std::function<void(const TabellaTesto& tabella, int tipoStampa, const QString& titolo,
                     QString& configurazione, int primaRiga, int ultimaRiga, int primaColonna,
                     int ultimaColonna)>
      StampaTesto;
  // VisualizzaTesto: the text viewer on a file; true when the person saved it.
  std::function<bool(const QString& caption, const QString& file, bool modificabile, bool stampa)>
      VisualizzaTesto;
  // ApriDatiSistema: the system settings window on a page.
  std::function<void(int pagina)> ApriDatiSistema;
  // AvviaTeleassistenza: the remote-support program or page.
  std::function<void()> AvviaTeleassistenza;
  // OrdinaGriglia: the sort dialog on rows primaRiga..ultimaRiga starting on a column; true
  // when the rows were sorted.
  std::function<bool(platform::Griglia& griglia, const QString& titolo, int primaRiga,
                     int ultimaRiga, int colonna)>
      OrdinaGriglia;
  // A phrase chosen from the notes table "Tab_Note.tab"; false when none was chosen.
  std::function<bool(QString& frase)> ScegliFraseNote;
  // The plural names of the elements of the open customers, suppliers and articles registries
  // (NomeElementiClienti, ...), which name access modules and document books; "Clienti",
  // "Fornitori" and "Articoli" while the registries' own routines are not installed.
  std::function<QString()> NomeElementiClienti;
  std::function<QString()> NomeElementiFornitori;
  std::function<QString()> NomeElementiArticoli;
  // The document store's raw view of the records of a document book
  // (VisualizzaRecordDocumenti), which the log viewer opens.
  std::function<void()> VisualizzaRecordDocumenti;
  // After the transaction journal put files back as they were (an act undone, now or at a
  // recovery): the registries whose record files are among them read their elements' texts
  // again from the files, so that memory never shows what the files no longer hold.
  std::function<void(const QStringList& percorsi)> FileRipristinati;
  // The office tools' e-mail window (ApriFinestraEmail) opened with its fields filled: To, Cc,
  // Bcc, mail kind (0 e-mail, 1 and 2 the certified accounts), attachments one per line, body
  // and subject; 1 when the person sent the mail, 0 otherwise. The e-invoice dispatch sends
  // through it.
  std::function<int(const QString& a, const QString& cc, const QString& ccn, int tipoMail,
                    const QString& allegati, const QString& corpo, const QString& oggetto)>
      ApriFinestraEmail;
};

// The installed services; every member is callable (a not-built service logs itself).
ServiziSottosistemi& ServiziVicini();
// Puts every service back to its default body.
void AzzeraServiziVicini();

}  // namespace qo
