/*
 * Rebuilds a year's journal in memory and writes it back in one go. RiscriviPnotaMag takes the
 * journal's lock, renames the file and loads it whole, then makes two passes. The first pass
 * decides with DaEliminare which entries stay and gives each a sort key; the second decodes the
 * kept entries in sorted order, lets AggiornaVoce refill them from the registries and numbers them
 * again. Each exit after the lock is taken releases it, and a failure after the rename also puts
 * the old file back. The count of deleted entries grows only once the new journal is written.
 */
#include "warehouse/journal_rewrite.h"

#include "documents/store/document_articles.h"
#include "documents/store/stock_movements.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/values/field_queries.h"
#include "warehouse/warehouse_journal.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qo {

OpzioniRiscritturaPnotaMag OpzioniPnotaMag;
int RegistrazioniEliminatePnotaMag = 0;

void AzzeraStatoRiscritturaPnotaMag() {
  OpzioniPnotaMag = OpzioniRiscritturaPnotaMag{};
  RegistrazioniEliminatePnotaMag = 0;
}

double ChiaveOrdinePnotaMag(int giorno, int mese, int anno, int numero, int divisore) {
  // The fraction places an entry within its day: number 5 with divisor 8 adds 0.625 to the date's
  // integer key. The caller keeps the divisor above the number, so the fraction stays below 1 and
  // can't carry an entry into the next day. A zero divisor gives no fraction.
  const double frazione = divisore != 0 ? double(numero) / double(divisore) : 0.0;
  return double(CodificaData31(giorno, mese, anno)) + frazione;
}

OpzioniRiscritturaPnotaMag OpzioniRimozioneDocumento(const OpzioniRiscritturaPnotaMag& base,
                                                     int anno, int tipoMovimento,
                                                     const QString& riferimento) {
  // Refills such as costs or VAT stay as in base, so removing a document can also update the
  // entries that remain. The date, number and code values are copied too, but have no effect with
  // their conditions off.
  OpzioniRiscritturaPnotaMag o = base;
  o.Anno = anno;
  o.Elimina = true;
  o.ConTipo = true;
  o.Tipo = tipoMovimento;
  o.ConDate = false;
  o.ConNumeri = false;
  o.ConCodice = false;
  o.ConRiferimento = true;
  o.Riferimento = riferimento;
  o.SostituisciCodice = false;
  o.CodiceDa.clear();
  o.CodiceA.clear();
  o.Analisi = false;
  o.InLire = false;
  return o;
}

namespace {

// An entry kept by the first pass: its record in the copy and its sort key.
struct VocePnota {
  double chiave;
  int record;
};

QString TestoCampo(RecArchivio* archivio, const ELEM* e, int numero) {
  REC_254 testo;
  LeggiTestoElemento(archivio, e, testo);
  return LeggiCampoNum(archivio, testo, numero);
}

// The number the first nine characters of a reference are (0 when they are no number).
int NumeroRiferimento(const QString& riferimento) {
  // Nine characters at most keep the value within an int, and leave room for the caller's numero +
  // 1. The sign is dropped, so the number is never negative.
  bool errore = false;
  const int n = ConvertiInteroFlag(riferimento.left(9).trimmed(), errore);
  return errore ? 0 : std::abs(n);
}

bool DaEliminare(const OpzioniRiscritturaPnotaMag& o, bool silenzioso, const QString& parte,
                 const REC_PNOT2v& r, const QString& codice, const QString& rif, int daData,
                 int aData) {
  // A silent removal ignores the Con... switches and always compares kind, reference and
  // counterpart together. The caller passes parte already trimmed and upper-cased, and
  // o.Riferimento already trimmed.
  if (silenzioso)
    return r.TpMovPN == o.Tipo && rif == o.Riferimento && r.ForCli.trimmed().toUpper() == parte;
  if (o.ConTipo && r.TpMovPN != o.Tipo) return false;
  if (o.ConDate) {
    const int k = CodificaData31(r.PNG, r.PNM, r.PNA);
    if (k < daData || k > aData) return false;
  }
  if (o.ConNumeri && (r.NumPN < o.DaNumero || r.NumPN > o.ANumero)) return false;
  if (o.ConCodice && codice != o.Codice) return false;
  if (o.ConRiferimento && rif != o.Riferimento) return false;
  // With no condition ticked nothing above returns false, so every entry that reaches this test
  // matches.
  return true;
}

// The counterpart of an entry: by field 8 equal to the part of ForCli before the first "/",
// then by name.
const ELEM* ParteDellaVoce(RecArchivio* archivio, const QString& forCli) {
  if (archivio == nullptr || archivio->PE == nullptr) return nullptr;
  const qsizetype barra = forCli.indexOf(QLatin1Char('/'));
  // For "12/Rossi" the registry is searched for "12" in field 8. A slash in first place leaves no
  // code to search, so only the name search runs. That search, also the fallback when the code
  // isn't found, uses the whole text, slash included.
  if (barra > 0) {
    CercaElementoPerCampo(archivio, forCli.left(barra).trimmed(), 8);
    if (archivio->PElemtr != nullptr) return archivio->PElemtr;
  }
  CercaElementoPerNome(archivio, forCli.trimmed());
  return archivio->PElemtr;
}

// The registry tag ("|#C12#" or "|#F7#") that posting writes after the postal code: the
// containers table reads the counterpart from it, so a refill keeps it.
QString TagParte(const QString& cap) {
  // "20100|#C12#" gives "|#C12#"; a postal code without a tag gives an empty string.
  const qsizetype p = cap.indexOf(QStringLiteral("|#"));
  return p >= 0 ? cap.mid(p) : QString();
}

void AggiornaVoce(const OpzioniRiscritturaPnotaMag& o, bool quantita, REC_PNOT2v& r,
                  bool& erroreCosto, bool& erroreIva) {
  if (!quantita && o.QtaZeroInUno && r.QTA == 0.0) r.QTA = 1.0;
  // An empty CodiceDa matches nothing, because entries without a code were dropped in the first
  // pass. The new code is stored even when the registry has no such article; only the description
  // then stays the old one.
  if (o.SostituisciCodice && r.CodArt3.trimmed() == o.CodiceDa) {
    r.CodArt3 = o.CodiceA;
    if (o.AncheDescrizione && ArchivioArticoli != nullptr && ArchivioArticoli->PE != nullptr) {
      CercaElementoPerCampo(ArchivioArticoli, o.CodiceA, 1);
      if (ArchivioArticoli->PElemtr != nullptr)
        r.Descr3 = TestoCampo(ArchivioArticoli, ArchivioArticoli->PElemtr, 3).trimmed();
    }
  }
  const bool descrizione =
      !o.SostituisciCodice && o.DescrizioniVuote && r.Descr3.trimmed() == QStringLiteral("???");
  const bool costo = !quantita && o.Costi && (!o.SoloCostoZero || r.PnCosto == 0.0);
  // VAT is filled in only where it is zero, while costs are overwritten unless SoloCostoZero is
  // on.
  const bool iva = !quantita && o.Iva && r.PnIva == 0.0f;
  if (descrizione || costo || iva) {
    if (const ELEM* a = CercaArticoloCodice(r.CodArt3.trimmed(), 1)) {
      if (descrizione) {
        r.CodArt3 = TestoCampo(ArchivioArticoli, a, 1).trimmed();
        r.Descr3 = TestoCampo(ArchivioArticoli, a, 3).trimmed();
      }
      if (costo) {
        bool errore = false;
        r.PnCosto = ConvertiRealeFlag(TestoCampo(ArchivioArticoli, a, 28), CodFormatoCosti, errore);
        // The flag gathers errors over all entries, so the user gets one warning at the end
        // instead of one for each entry.
        erroreCosto = erroreCosto || errore;
      }
      if (iva) {
        bool errore = false;
        r.PnIva = static_cast<float>(
            ConvertiRealeFlag(TestoCampo(ArchivioArticoli, a, 5), CodFormatoPerc, errore));
        erroreIva = erroreIva || errore;
      }
    }
  }
  if (!quantita && o.Analisi && o.AnalisiArticoli) {
    if (const ELEM* a = CercaArticoloCodice(r.CodArt3.trimmed(), 1)) {
      r.PnCodProd0 = ConvertiIntero(TestoCampo(ArchivioArticoli, a, 16));
      r.PnCodProd1 = ConvertiIntero(TestoCampo(ArchivioArticoli, a, 17));
      r.PnCodProd2 = ConvertiIntero(TestoCampo(ArchivioArticoli, a, 18));
      r.PnCodProd3 = ConvertiIntero(TestoCampo(ArchivioArticoli, a, 19));
    }
  }
  if (!quantita && o.Analisi && o.AnalisiParti) {
    const bool clienti = MovimentoScarico(r.TpMovPN);
    RecArchivio* archivio = clienti ? ArchivioClienti : ArchivioFornitori;
    if (const ELEM* e = ParteDellaVoce(archivio, r.ForCli)) {
      // Customers hold the three analysis codes in fields 22 to 24, suppliers in 38 to 40.
      const int primo = clienti ? 22 : 38;
      r.PnCodCli1 = ConvertiIntero(TestoCampo(archivio, e, primo));
      r.PnCodCli2 = ConvertiIntero(TestoCampo(archivio, e, primo + 1));
      r.PnCodCli3 = ConvertiIntero(TestoCampo(archivio, e, primo + 2));
      r.PnCitta = TestoCampo(archivio, e, 4).trimmed();
      r.PnProv = TestoCampo(archivio, e, 5).trimmed();
      // The tag is taken from the old PnCap before the assignment replaces it.
      r.PnCap = TestoCampo(archivio, e, 6).trimmed() + TagParte(r.PnCap);
      r.PnZona = TestoCampo(archivio, e, 7).trimmed();
    }
  }
  // Runs after the cost refill, so a cost just read from the registry is converted along with the
  // amount.
  if (!quantita && o.InLire) {
    r.PnImporto = LireDaEuro(r.PnImporto);
    r.PnCosto = LireDaEuro(r.PnCosto);
  }
}

}  // namespace

bool RiscriviPnotaMag(const OpzioniRiscritturaPnotaMag& o, bool silenzioso, bool quantita,
                      const QString& nomeParte, const AvanzamentoPnotaMag& avanzamento) {
  const int slot = SlotPnotaMag(o.Anno);
  if (BloccaFileMultiUt(slot, false) != 0) return false;
  const QString parte = nomeParte.trimmed().toUpper();
  const QString giornale = platform::TrovaPercorso(NomeFilePnotaMag(o.Anno, quantita));
  const QString copia = QFileInfo(giornale).absolutePath() + QLatin1Char('/') + NomeCopiaPnotaMag;
  // This check must come before the old copy is deleted: if the journal is missing, the copy may
  // be the only one left and stays untouched.
  if (!QFileInfo(giornale).isFile()) {
    SbloccaFileMultiUt(slot, false, false);
    return false;
  }
  CancellaFileSeEsiste(copia);
  if (!RinominaFile(giornale, copia)) {
    SbloccaFileMultiUt(slot, false, false);
    return false;
  }
  // From here on every way out that did not write the new journal whole gives the journal its
  // name back, with the entries it had.
  const auto ripristina = [&]() {
    CancellaFileSeEsiste(giornale);
    RinominaFile(copia, giornale);
    SbloccaFileMultiUt(slot, false, false);
    return false;
  };
  platform::FileDati sorgente;
  if (!sorgente.Apri(copia, platform::FileDati::Modo::Lettura)) return ripristina();
  QByteArray tutto;
  if (!sorgente.Leggi(0, sorgente.Dimensione(), tutto)) {
    sorgente.Chiudi();
    return ripristina();
  }
  sorgente.Chiudi();
  // Record 0 is the header, so entries run from 1 to record - 1. Bytes after the last whole record
  // are ignored.
  const int record = static_cast<int>(tutto.size() / DimRecPnotaMag);
  // Reading counts two steps a record and writing one. With 101 records the maximum is 303:
  // reading ends at 200, writing goes up to 302 if nothing is dropped, and the final call reaches
  // 303.
  const int massimo = 3 * record;
  const auto avanza = [&](int v) {
    if (!silenzioso && avanzamento) avanzamento(std::min(v, massimo), massimo);
  };
  const auto voce = [&](int n) {
    // fromRawData doesn't copy the bytes, so tutto must stay alive and unchanged while a record is
    // being decoded.
    return EspandiRecPnota(
        QByteArray::fromRawData(tutto.constData() + qsizetype(n) * DimRecPnotaMag, DimRecPnotaMag));
  };

  OpzioniRiscritturaPnotaMag op = o;
  op.Codice = op.Codice.trimmed();
  op.Riferimento = op.Riferimento.trimmed();
  op.CodiceDa = op.CodiceDa.trimmed();
  op.CodiceA = op.CodiceA.trimmed();
  int daData = 0, aData = 99999999;
  if (op.ConDate) {
    daData = CodificaData31(op.DaG, op.DaM, op.DaA);
    aData = CodificaData31(op.AG, op.AM, op.AA);
  }

  std::vector<VocePnota> elenco;
  elenco.reserve(static_cast<std::size_t>(std::max(0, record - 1)));
  int divisore = 0;
  int eliminate = 0;
  for (int n = record - 1; n >= 1; --n) {
    const REC_PNOT2v r = voce(n);
    const QString codice = r.CodArt3.trimmed();
    const QString rif = r.nBolFat.trimmed();
    // Entries without an article code are left out in every mode and aren't counted as deleted.
    if (!codice.isEmpty()) {
      const bool elimina = (silenzioso || op.Elimina) &&
                           DaEliminare(op, silenzioso, parte, r, codice, rif, daData, aData);
      if (elimina) {
        ++eliminate;
      } else {
        const int numero = NumeroRiferimento(rif);
        // Raised before the key is made, so the divisor is at least 1 and above this entry's
        // number. Number 5 met first sets it to 6 and gives 5/6; it never goes down during the
        // pass.
        if (numero >= divisore) divisore = numero + 1;
        elenco.push_back({ChiaveOrdinePnotaMag(r.PNG, r.PNM, r.PNA, numero, divisore), n});
      }
    }
    avanza(2 * (record - n));
  }
  // Ascending keys; entries of an equal key keep their order in the file.
  std::sort(elenco.begin(), elenco.end(), [](const VocePnota& a, const VocePnota& b) {
    // std::sort doesn't keep the order of equal elements, and the list was filled from the last
    // record back, so the record number has to settle ties.
    return a.chiave < b.chiave || (a.chiave == b.chiave && a.record < b.record);
  });

  QByteArray nuovo;
  nuovo.reserve(qsizetype(elenco.size() + 1) * DimRecPnotaMag);
  // The header is built new, not copied: zero bytes with 'N' in the last one. A journal with no
  // entries left is still written with this record.
  QByteArray testata(DimRecPnotaMag, '\0');
  testata[DimRecPnotaMag - 1] = 'N';
  nuovo += testata;
  bool erroreCosto = false, erroreIva = false;
  int posizione = 0;
  for (const VocePnota& v : elenco) {
    REC_PNOT2v r = voce(v.record);
    AggiornaVoce(op, quantita, r, erroreCosto, erroreIva);
    // The number equals the entry's record position in the new file, starting at 1 after the
    // header.
    r.NumPN = ++posizione;
    QByteArray dati = CompattaRecPnota(r);
    // The state byte of the entry is copied as it was.
    dati[DimRecPnotaMag - 1] = tutto[qsizetype(v.record) * DimRecPnotaMag + DimRecPnotaMag - 1];
    nuovo += dati;
    avanza(2 * record + posizione);
  }

  platform::FileDati destinazione;
  const bool scritto = destinazione.Apri(giornale, platform::FileDati::Modo::Crea) &&
                       destinazione.ScriviRun(0, nuovo.constData(), nuovo.size());
  // Closed even when opening or writing failed, because ripristina then deletes this file. The
  // result of closing counts as well, so a failure there also brings the old journal back.
  const bool chiuso = destinazione.Chiudi();
  if (!scritto || !chiuso) {
    MostraErrore(QStringLiteral("Impossibile riscrivere il file ") + giornale +
                 QStringLiteral(": i movimenti restano come erano"));
    return ripristina();
  }
  // Only this exit passes true as the second argument. The renamed copy isn't deleted and stays in
  // the folder until a later rewrite there replaces it.
  SbloccaFileMultiUt(slot, true, false);
  RegistrazioniEliminatePnotaMag += eliminate;
  avanza(massimo);
  // Finding nothing isn't a failure: the journal has been rewritten and the function still returns
  // true.
  if (silenzioso && eliminate == 0) MostraErrore(QStringLiteral("Movimenti non trovati"));
  if (erroreCosto || erroreIva)
    SegnalaDatiErrati(true, QStringLiteral("nel Costo di Acquisto dell’anagrafica Articolo"));
  return true;
}

bool RiscriviPnotaMagDoc(const OpzioniRiscritturaPnotaMag& o, bool silenzioso, bool quantita,
                         const QString& nomeParte, const AvanzamentoPnotaMag& avanzamento) {
  bool ok = true;
  if (quantita) ok = RiscriviPnotaMag(o, silenzioso, true, nomeParte, avanzamento);
  // The call stands before "&& ok" so that the journal of all movements is rewritten even when the
  // current-quantity one failed. The two rewrites are independent, and a failure of one doesn't
  // undo the other.
  return RiscriviPnotaMag(o, silenzioso, false, nomeParte, avanzamento) && ok;
}

}  // namespace qo
