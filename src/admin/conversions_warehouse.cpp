/*
 * Brings the stock journal, the personal price lists and the bills of materials from older record
 * layouts to the current ones. Each converter builds a new record by moving byte ranges and short
 * strings to new offsets, and CvPerRecord turns it into the writer that the shared file conversion
 * calls for every record. The oldest journal needs two steps: ConvertiPrimaNotaMagazzinoAntica
 * brings it to the previous layout, and ConvertiMagazzinoCorsa takes that to the current one. The
 * first step looks up descriptions and units in the article archive, so that archive has to be
 * open for them to be found.
 */
#include "admin/conversions.h"
#include "admin/conversions_bytes.h"
#include "admin/data_tools.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "warehouse/warehouse_journal.h"

#include <cstring>

namespace qo {

namespace {

using conversioni::Metti;
using conversioni::MettiTestoCorto;
using conversioni::Prendi;
using conversioni::PrendiByte;
using conversioni::PrendiTestoCorto;
using conversioni::PrendiTestoCortoByte;

constexpr int CvDimRigaListinoVecchia = 72;
constexpr int CvDimRigaDistintaVecchia = 125;

// Copies n bytes between records, within both.
void CvCopia(QByteArray& nuovo, int a, const QByteArray& vecchio, int da, int n) {
  // A range that does not fit is skipped whole, not shortened: with a truncated old record the
  // target bytes keep the value they had, zero in a freshly made record.
  if (a < 0 || da < 0 || a + n > nuovo.size() || da + n > vecchio.size()) return;
  std::memcpy(nuovo.data() + a, vecchio.constData() + da, static_cast<size_t>(n));
}

QByteArray CvAWindows(const QString& testo) {
  return platform::AWindows1252(testo);
}

// A converter writing one record of the given size at its index.
ConvertiRecord CvPerRecord(int dimensione, QByteArray (*converti)(const QByteArray&)) {
  // Size and converter are captured by value, so the returned function can outlive this call. The
  // size must equal both the length the converter returns and the new record size given to
  // ConvertiFileConversione, or the records would overlap or leave gaps.
  return [dimensione, converti](const QByteArray& vecchio, qint64 n, platform::FileDati& nuovo) {
    return nuovo.Scrivi(n * dimensione, converti(vecchio));
  };
}

QString CvNomeArchivi(const QString& nome) {
  return PercorsoCompleto(DirArchivi, nome);
}

QString CvNumeroArchivio(const RecArchivio* archivio) {
  // Without an open archive the number is 0, which gives a name such as "ARTCL0.DTT" instead of a
  // read through a null pointer.
  return QString::number(archivio != nullptr ? archivio->NUMARCH : 0);
}

}  // namespace

// The letters in use are "a" for the journal, "q" for the movements of the current quantity and
// "s" for the intermediate file of the first step.
QString NomeFilePnotaMagVecchio(int anno, QChar lettera) {
  return CvNomeArchivi(QStringLiteral("PnotaMag.") + lettera + AnnoDueCifre(anno));
}

QString NomeFilePnotaMagAntico(int anno) {
  return CvNomeArchivi(QStringLiteral("PnotaMag.") + AnnoDueCifre(anno));
}

// --- Stock journal.

QByteArray ConvertiPnotaMagAntica(const QByteArray& v) {
  // The record starts zeroed, so what is not copied, such as the discount at 36 to 43, reads as
  // zero.
  QByteArray n(DimRecPnotaMagPrecedente, '\0');
  CvCopia(n, 0, v, 0, 4);      // NumPN
  CvCopia(n, 4, v, 20, 2);     // TpMovPN
  CvCopia(n, 6, v, 82, 6);     // PNG, PNM, PNA
  CvCopia(n, 12, v, 88, 24);   // QTA, PnImporto, PnCosto; PnSconto stays 0
  CvCopia(n, 44, v, 112, 28);  // PnCodProd1..0, PnCodCli1..3
  // The code is kept as raw bytes and written back unchanged below; only the copy used for the
  // search is decoded and trimmed.
  const QByteArray codice = PrendiTestoCortoByte(v, 4, 15);
  QString descrizione = QStringLiteral("???");
  QString unita;
  const QString testoCodice = platform::DaWindows1252(codice).trimmed();
  if (!testoCodice.isEmpty() && ArchivioArticoli != nullptr) {
    if (ELEM* articolo = CercaArticoloCodice(testoCodice, 1)) {
      descrizione = LeggiCampoElementoNum(ArchivioArticoli, articolo, 3).left(72);
      unita = LeggiCampoElementoNum(ArchivioArticoli, articolo, 4);
    }
  }
  // From here the short strings follow each other without gaps, each taking its maximum length
  // plus the length byte: the unit fills 72 to 74, the next text starts at 75, and the description
  // fills 190 to 293. The status at 294 closes the 295 bytes.
  MettiTestoCorto(n, 72, CvAWindows(unita), 2);
  MettiTestoCorto(n, 75, PrendiTestoCortoByte(v, 163, 2), 2);
  MettiTestoCorto(n, 78, PrendiTestoCortoByte(v, 166, 5), 5);
  MettiTestoCorto(n, 84, PrendiTestoCortoByte(v, 172, 5), 5);
  n[90] = static_cast<char>(PrendiByte(v, 178));
  MettiTestoCorto(n, 91, codice, 15);
  MettiTestoCorto(n, 107, PrendiTestoCortoByte(v, 22, 10), 10);
  MettiTestoCorto(n, 118, PrendiTestoCortoByte(v, 33, 48), 48);
  MettiTestoCorto(n, 167, PrendiTestoCortoByte(v, 140, 22), 22);
  MettiTestoCorto(n, 190, CvAWindows(descrizione), 103);
  n[294] = static_cast<char>(PrendiByte(v, 194));
  return n;
}

QByteArray ConvertiPnotaMagPrecedente(const QByteArray& v) {
  REC_PNOT2v r;
  r.UM = PrendiTestoCorto(v, 72, 2);
  r.PnProv = PrendiTestoCorto(v, 75, 2);
  r.PnCap = PrendiTestoCorto(v, 78, 5);
  r.PnZona = PrendiTestoCorto(v, 84, 5);
  r.CodArt3 = PrendiTestoCorto(v, 91, 15);
  r.nBolFat = PrendiTestoCorto(v, 107, 10);
  r.ForCli = PrendiTestoCorto(v, 118, 48);
  r.PnCitta = PrendiTestoCorto(v, 167, 22);
  r.Descr3 = PrendiTestoCorto(v, 190, 103);
  // The texts are packed first, because CompattaRecPnota returns a whole new record; the numbers
  // copied afterwards overwrite its first 72 bytes. The other way round they would be lost.
  QByteArray n = CompattaRecPnota(r);
  CvCopia(n, 0, v, 0, 72);
  // This byte stood among the texts, at 90, and now comes right after the block of numbers.
  n[72] = static_cast<char>(PrendiByte(v, 90));
  // Clears bytes 356 to 359, just ahead of the status in the last byte, 360, of the 361-byte
  // record.
  std::memset(n.data() + 356, 0, 4);
  n[DimRecPnotaMag - 1] = static_cast<char>(PrendiByte(v, 294));
  return n;
}

// --- Personalised price lists and bills of materials.

QByteArray ConvertiRigaListinoPersonale(const QByteArray& v) {
  QByteArray n(DimRecListinoPersonale, '\0');
  CvCopia(n, 0, v, 52, 4);
  CvCopia(n, 4, v, 60, 4);
  CvCopia(n, 8, v, 64, 1);
  CvCopia(n, 9, v, 16, 4);
  CvCopia(n, 13, v, 20, 4);
  CvCopia(n, 17, v, 24, 6);  // day, month, year
  // The old value is a 4-byte float and the new one an 8-byte double, so it takes 23 to 30.
  // Widening adds no rounding, but keeps the precision of the float.
  Metti<double>(n, 23, static_cast<double>(Prendi<float>(v, 32)));
  CvCopia(n, 31, v, 36, 2);
  // The old code has at most 15 characters; the new field allows 45 and ends at byte 78, and the
  // rest of the record stays zero.
  MettiTestoCorto(n, 33, PrendiTestoCortoByte(v, 0, 15), 45);
  return n;
}

QByteArray ConvertiRigaDistintaBase(const QByteArray& v) {
  QByteArray n(DimRecDistinta, '\0');
  CvCopia(n, 0, v, 112, 13);   // next, component, product, status
  // Four floats at 16, 20, 24 and 28 become doubles at 13, 21, 29 and 37, which end right before
  // the byte at 45.
  for (int i = 0; i < 4; ++i)  // Qta, Sfrido, Costo, Numero
    Metti<double>(n, 13 + 8 * i, static_cast<double>(Prendi<float>(v, 16 + 4 * i)));
  n[45] = static_cast<char>(PrendiByte(v, 96));
  // Code, unit and formula had separate fields; the current layout keeps them in one composed
  // text, cut at 216 bytes if longer.
  RecArtcDbase2v c;
  c.CodArt = PrendiTestoCorto(v, 0, 15);
  c.UM3 = PrendiTestoCorto(v, 32, 2);
  c.Formula3 = PrendiTestoCorto(v, 35, 60);
  MettiTestoCorto(n, 46, CvAWindows(ComponiTestoComponente(c)), 216);
  return n;
}

// --- The runs.

void ConvertiMagazzinoCorsa(CorsaConversione& corsa) {
  for (int anno = AnnoLavoro; anno >= 1994 && !corsa.annullata; --anno) {
    for (bool quantita : {false, true}) {
      const QString etichetta = (quantita ? QStringLiteral("Movimenti Quantità Attuale")
                                          : QStringLiteral("Prima Nota Magazzino")) +
                                QStringLiteral(" anno ") + QString::number(anno);
      // The inner loop needs no test of its own for "Annulla", since a cancelled run makes this
      // call do nothing and return false, so nothing is logged.
      if (ConvertiFileConversione(
              corsa, NomeFilePnotaMagVecchio(anno, quantita ? QLatin1Char('q') : QLatin1Char('a')),
              NomeFilePnotaMag(anno, quantita), DimRecPnotaMagPrecedente, DimRecPnotaMag,
              QStringLiteral("Trasformo ") + etichetta,
              CvPerRecord(DimRecPnotaMag, ConvertiPnotaMagPrecedente)))
        RigaLogConversione(corsa, etichetta);
    }
  }
  if (corsa.annullata) return;

  const QString clienti = CvNumeroArchivio(ArchivioClienti);
  // Declared in the if itself, the group lasts until the end of the whole statement and so
  // includes the key file copied in its body.
  if (const GruppoConversione gruppo(corsa); ConvertiFileConversione(
          corsa, CvNomeArchivi(QStringLiteral("ARTCL") + clienti + QStringLiteral(".DTT")),
          NomeFileListino(QStringLiteral("DTT")), CvDimRigaListinoVecchia, DimRecListinoPersonale,
          QStringLiteral("Trasformo Listini Personalizzati"),
          CvPerRecord(DimRecListinoPersonale, ConvertiRigaListinoPersonale))) {
    CopiaFileConversione(corsa,
                         CvNomeArchivi(QStringLiteral("ARTCL") + clienti + QStringLiteral(".KEY")),
                         NomeFileListino(QStringLiteral("KEY")));
    RigaLogConversione(corsa, QStringLiteral("Listini Personalizzati"));
  }
  if (corsa.annullata) return;

  const QString articoli = CvNumeroArchivio(ArchivioArticoli);
  const auto vecchioDistinta = [&articoli](const QString& estensione) {
    return CvNomeArchivi(QStringLiteral("DbaseN") + articoli + QLatin1Char('.') + estensione);
  };
  if (const GruppoConversione gruppo(corsa); ConvertiFileConversione(
          corsa, vecchioDistinta(QStringLiteral("DTT")), NomeFileDistinta(QStringLiteral("DTT")),
          CvDimRigaDistintaVecchia, DimRecDistinta, QStringLiteral("Trasformo Distinta Base"),
          CvPerRecord(DimRecDistinta, ConvertiRigaDistintaBase))) {
    CopiaFileConversione(corsa, vecchioDistinta(QStringLiteral("KEY")),
                         NomeFileDistinta(QStringLiteral("KEY")));
    // The result is not tested: this file may be missing, and a failure while writing is counted
    // in the run, which keeps the group's old files.
    ConvertiFileConversione(corsa, vecchioDistinta(QStringLiteral("dbd")),
                            NomeFileDistinta(EstensioneDistintaDoc()), CvDimRigaDistintaVecchia,
                            DimRecDistinta, QStringLiteral("Trasformo Distinta Base"),
                            CvPerRecord(DimRecDistinta, ConvertiRigaDistintaBase));
    RigaLogConversione(corsa, QStringLiteral("Distinta Base"));
  }
}

void ConvertiPrimaNotaMagazzinoAntica() {
  // A run of its own, without a log file and with cancella left false, so the oldest files stay in
  // place.
  CorsaConversione corsa;
  // The intermediate file is the run's own: an earlier one left behind is written over.
  corsa.chiedi = false;
  for (int anno = AnnoLavoro; anno >= 1994; --anno) {
    const QString antico = NomeFilePnotaMagAntico(anno);
    const QString precedente = NomeFilePnotaMagVecchio(anno, QLatin1Char('a'));
    // An existing file in the previous layout is never replaced. As the oldest file is kept, this
    // test is also what prevents a repeated conversion on the next call.
    if (!platform::EsisteFile(antico) || platform::EsisteFile(precedente)) continue;
    // The conversion writes under the letter "s" and the file takes its final name only once
    // complete, so an interrupted run cannot leave a partial "a" file that would later be taken as
    // good.
    const QString intermedio = NomeFilePnotaMagVecchio(anno, QLatin1Char('s'));
    if (ConvertiFileConversione(
            corsa, antico, intermedio, DimRecPnotaMagAntica, DimRecPnotaMagPrecedente,
            QStringLiteral("Trasformo Prima Nota Magazzino anno ") + QString::number(anno),
            CvPerRecord(DimRecPnotaMagPrecedente, ConvertiPnotaMagAntica)))
      if (!platform::SostituisciConRinomina(platform::TrovaPercorso(intermedio), precedente))
        MostraErrore(QStringLiteral("Impossibile rinominare ") + intermedio +
                     QStringLiteral(" in ") + precedente);
  }
  ChiudiMessaggio();
}

}  // namespace qo
