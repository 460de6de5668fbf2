/*
 * Copies attachment files into the year folder and keeps the attachment grid in step with them.
 * AllegaFileARiga copies the file and fills the row, both for a file picked in the dialog and for
 * the courtesy PDF, whose copy is then renamed to a fixed name. The grid holds names while the
 * bytes stay in the folder, so a row names a copy once it has been written. Viewing takes the
 * attachment out of the written XML instead, through DirTmp.
 */
#include "einvoice/window/attachment_commands.h"
#include "foundation/files/paths.h"

#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/optional_blocks.h"
#include "einvoice/data/phase_record.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <QFile>
#include <QUrl>

namespace qo {

QString NomeAllegatoAbbreviato(const QString& nomeFile) {
  constexpr int Massimo = 59;
  if (nomeFile.size() <= Massimo) return nomeFile;
  const QString estensione = EstensioneFile(nomeFile);
  // The dot counts as part of the tail: a 70-character name ending in .pdf has a tail of 4, so its
  // first 55 characters are kept and the result is 59 long.
  const QString coda = estensione.isEmpty() ? QString() : QLatin1Char('.') + estensione;
  return nomeFile.left(std::max(0, Massimo - static_cast<int>(coda.size()))) + coda;
}

bool AllegaFileARiga(const Documento& doc, const QString& percorsoFile, int riga,
                     bool sovrascriviDescrizione, DatiFatturaElettronica& d) {
  if (!PreparaCartellaAnnoXml(doc.Anno)) return false;
  const QString copia = NomeFileAllegatoXml(doc, d, percorsoFile);
  const QString destinazione = PercorsoInCartella(CartellaAnnoXml, copia);
  QByteArray dati;
  QString motivo;
  if (!platform::LeggiFileIntero(platform::TrovaPercorso(percorsoFile), dati)) {
    MostraErrore(QStringLiteral("Impossibile leggere il file ") + percorsoFile);
    return false;
  }
  if (!platform::SalvaFileIntero(destinazione, dati, &motivo)) {
    MostraErrore(QStringLiteral("Impossibile copiare il file ") + percorsoFile +
                 QStringLiteral(": ") + motivo);
    return false;
  }
  GrigliaFE& g = d.StringGrid_25;
  g.ImpostaCella(ColAllFile, riga, copia);
  const QString nome = NomeFileSenzaCartella(percorsoFile);
  // Text already in the row survives unless the caller asks to overwrite it, while the copy's name
  // above is replaced in either case.
  if (sovrascriviDescrizione || g.Cella(ColAllNome, riga).isEmpty())
    g.ImpostaCella(ColAllNome, riga, NomeAllegatoAbbreviato(nome));
  if (sovrascriviDescrizione || g.Cella(ColAllFormato, riga).isEmpty())
    g.ImpostaCella(ColAllFormato, riga, EstensioneFile(nome).toUpper().left(10));
  return true;
}

bool ScegliFileAllegato(const Documento& doc, DatiFatturaElettronica& d, int riga) {
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("File da allegare"),
      PercorsoInCartella(CartellaFattureElettroniche(), d.StringGrid_25.Cella(ColAllFile, riga)),
      QStringLiteral("File  (*.*)"));
  if (scelto.isEmpty()) return false;
  return AllegaFileARiga(doc, scelto, riga, false, d);
}

bool AllegaCopiaCortesiaFE(const Documento& doc, const QString& percorsoPdf,
                           DatiFatturaElettronica& d) {
  if (percorsoPdf.isEmpty() || !platform::EsisteFile(percorsoPdf)) return false;
  GrigliaFE& g = d.StringGrid_25;
  // Row 1 is emptied first, so nothing of an earlier attachment, such as its description, stays
  // beside the new file.
  for (int c = 1; c <= g.colonne; ++c) g.ImpostaCella(c, 1, QString());
  if (!AllegaFileARiga(doc, percorsoPdf, 1, true, d)) return false;
  // The copy takes the fixed name of the courtesy copy.
  const QString fisso = NomeFileAllegatoXml(doc, d, QStringLiteral("Copia_di_Cortesia.pdf"));
  const QString copiato = g.Cella(ColAllFile, 1);
  // The copy was named from the PDF's own path. The cell changes after the rename has succeeded,
  // so it names a file that exists.
  if (copiato != fisso) {
    const QString da = PercorsoInCartella(CartellaAnnoXml, copiato);
    const QString a = PercorsoInCartella(CartellaAnnoXml, fisso);
    if (!platform::SostituisciConRinomina(da, a)) {
      MostraErrore(QStringLiteral("Impossibile copiare il file ") + percorsoPdf);
      return false;
    }
    g.ImpostaCella(ColAllFile, 1, fisso);
  }
  g.ImpostaCella(ColAllDescrizione, 1, QStringLiteral("Copia di cortesia in PDF"));
  d.CheckBox_25 = true;
  return true;
}

QString VisualizzaAllegato(const DatiFatturaElettronica& d, int riga, const QString& percorsoXml) {
  const QString nome = d.StringGrid_25.Cella(ColAllNome, riga);
  if (nome.isEmpty()) return QString();
  QString proposto = NomeFileSenzaCartella(nome);
  // A name without extension gets the one in the format column: "contratto" with PDF becomes
  // contratto.pdf, and the system can pick a program for it.
  if (EstensioneFile(proposto).isEmpty() && !d.StringGrid_25.Cella(ColAllFormato, riga).isEmpty())
    proposto += QLatin1Char('.') + d.StringGrid_25.Cella(ColAllFormato, riga).toLower();
  const QString destinazione = PercorsoInCartella(DirTmp, proposto);
  platform::Porta().CursoreAttesa(true);
  // A file left by an earlier viewing could satisfy the existence test below, so it is removed
  // before the export.
  QFile::remove(destinazione);
  const QString errore = EsportaAllegatoXml(percorsoXml, riga, destinazione);
  platform::Porta().CursoreAttesa(false);
  if (!errore.isEmpty() || !platform::EsisteFile(destinazione)) {
    MostraErrore(QStringLiteral("Nessun file da visualizzare"));
    return QString();
  }
  platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(destinazione));
  return destinazione;
}

}  // namespace qo
