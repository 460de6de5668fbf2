/*
 * Pairs the delivery notes named in an invoice's rows with those in the store and rewrites the
 * paired ones. RiferimentiDdtFattura has to run first: besides listing the references, it tags the
 * invoice's rows with the note number by which AggiornaDdt later selects them. AbbinaDdt fills two
 * lists of marks, parallel by index to the references and to the stored notes. AggiornaDdt works
 * on the stored notes marked "Ok" and moves each one it saves to "Aggiornato".
 */
#include "document_lines/delivery_notes/delivery_note_check.h"

#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/text/description_marks.h"

#include <optional>

namespace qo {

namespace {

// Zero-padded because AbbinaDdt compares dates as text: 5 March 2024 must read "05/03/2024".
QString TestoDataDdt(int giorno, int mese, int anno) {
  return QString::asprintf("%02d/%02d/%04d", giorno, mese, anno);
}

}  // namespace

std::vector<RifDdtFattura> RiferimentiDdtFattura(RigheDocumento& righe) {
  std::vector<RifDdtFattura> riferimenti;
  int numeroCorrente = 0;
  int n = 0;
  for (ARTC& riga : righe) {
    ++n;
    QString data, numero;
    const bool riferimento = riga.REC.CodArt.trimmed().isEmpty() && riga.REC.PRZ == 0.0 &&
                             RigaSignificativa(&riga) &&
                             LeggiRifDocumento(riga.REC.DSCR, false, true, data, numero) == 1;
    if (riferimento) {
      RifDdtFattura rif;
      rif.riga = n;
      rif.numero = NormalizzaNumeroRif(numero);
      rif.data = data.left(10).trimmed();
      // A number that is not a plain integer gives 0 here, so the rows below it are tagged like
      // rows before any reference.
      numeroCorrente = rif.numero.toInt();
      riferimenti.push_back(rif);
      riga.ecNdoc = 0;
    } else {
      riga.ecNdoc = numeroCorrente;
    }
  }
  return riferimenti;
}

int TipoDdtPerFattura(int tipoFattura) {
  return tipoFattura == TipoDocFattura ? TipoDocDdt : TipoDocDdtAcquisto;
}

void InizioPeriodoDdt(int giorno, int mese, int anno, int& daGiorno, int& daMese, int& daAnno) {
  (void)giorno;
  daGiorno = 1;
  // 15 March gives 1 February. January stays in January, because CercaDdtInseriti reads the store
  // of a single year.
  daMese = mese > 1 ? mese - 1 : 1;
  daAnno = anno;
}

std::vector<DdtInserito> CercaDdtInseriti(int tipo, int anno, int serie, int controparte,
                                          int daChiave, int aChiave, bool& letti) {
  std::vector<FILEKEY_TESTFATT2f> chiavi;
  letti = LeggiChiaviArchivio(tipo, anno, serie, chiavi);
  std::vector<DdtInserito> inseriti;
  // The index doubles as the progressive that AggiornaDdt passes to LeggiDocumento, so entries
  // must not be compacted before this loop; entry 0 is never listed.
  for (std::size_t r = 1; r < chiavi.size(); ++r) {
    const FILEKEY_TESTFATT2f& k = chiavi[r];
    if (k.REC.NOMECLIFATT != controparte || k.STATO1 == 'A' || k.STATO1 == 'V') continue;
    // The keys sort like dates: 31/12/2023 is 31 + 372 + 752556 = 752959 and 01/01/2024 is 752960.
    if (k.DataDoc < daChiave || k.DataDoc > aChiave) continue;
    int g = 0, m = 0, a = 0;
    DecodificaData31(k.DataDoc, g, m, a);
    inseriti.push_back({static_cast<int>(r), k.NumFatt, TestoDataDdt(g, m, a), k.TrasfIncass});
  }
  return inseriti;
}

void AbbinaDdt(const std::vector<RifDdtFattura>& riferimenti,
               const std::vector<DdtInserito>& inseriti, std::vector<QString>& spunteFattura,
               std::vector<QString>& spunteInseriti) {
  spunteFattura.assign(riferimenti.size(), QString());
  spunteInseriti.assign(inseriti.size(), QString());
  for (std::size_t i = 0; i < riferimenti.size(); ++i) {
    const RifDdtFattura& rif = riferimenti[i];
    // An incomplete reference keeps an empty mark, which tells it apart from one that was looked
    // for and not found.
    if (rif.numero.isEmpty() || rif.data.isEmpty()) continue;
    bool trovato = false;
    for (std::size_t j = 0; j < inseriti.size(); ++j) {
      if (QString::number(inseriti[j].numero) == rif.numero && inseriti[j].data == rif.data) {
        spunteInseriti[j] = SpuntaDdtOk;
        trovato = true;
        // Only the first stored note with this number and date is marked; a duplicate stays
        // unmarked and is therefore not updated.
        break;
      }
    }
    spunteFattura[i] = trovato ? SpuntaDdtOk : SpuntaDdtMancante;
  }
}

EsitoAggiornaDdt AggiornaDdt(const Documento& fattura, int tipoDdt, int serieDdt,
                             const std::vector<DdtInserito>& inseriti,
                             std::vector<QString>& spunteInseriti,
                             const OpzioniAggiornaDdt& opzioni) {
  EsitoAggiornaDdt esito;
  for (std::size_t j = 0; j < inseriti.size() && j < spunteInseriti.size(); ++j) {
    if (spunteInseriti[j] != SpuntaDdtOk) continue;
    const DdtInserito& ddt = inseriti[j];
    const QString nome =
        QStringLiteral(" N.") + QString::number(ddt.numero) + QLatin1Char('-') + ddt.data;
    std::optional<Documento> letto =
        LeggiDocumento(tipoDdt, fattura.Anno, serieDdt, ddt.progressivo);
    if (!letto) {
      esito.errori << nome;
      continue;
    }
    Documento& doc = *letto;
    // The record is read again here, so a note freed or set to 'A' since the search is passed
    // over, without an error and with its mark unchanged.
    if (ChiaveLibera(doc.Chiave) || doc.Chiave.STATO1 == 'A') continue;
    // Tested before the mark is set below, otherwise every note would be reported as already
    // transferred.
    if (opzioni.controllaTrasferiti && doc.Chiave.TrasfIncass)
      esito.giaTrasferiti += nome + QStringLiteral("; ");
    if (opzioni.riferimentoFattura) {
      doc.Chiave.TrasfIncass = true;
      Rec_TestFatt2v& t = doc.Testata.REC;
      t.TrasfIncass = true;
      t.ImpIncasso = fattura.Numero;
      t.TipoIncasso = QString(LetteraBollettario(fattura.Bollettario));
      t.IncG = static_cast<std::uint16_t>(fattura.Testata.REC.DGG);
      t.IncM = static_cast<std::uint16_t>(fattura.Testata.REC.DMM);
      t.IncA = static_cast<std::uint16_t>(fattura.Testata.REC.DAA);
    }
    if (opzioni.dettaglio) {
      // The old rows go first, so a note whose reference has no rows under it in the invoice is
      // saved empty.
      doc.Righe.Libera();
      for (const ARTC& riga : fattura.Righe) {
        if (riga.ecNdoc != ddt.numero) continue;
        ARTC& copia = doc.Righe.Accoda(riga);
        copia.PArtc3 = riga.PArtc3;
        copia.GenerazioneArtc3 = riga.GenerazioneArtc3;
      }
    }
    // With the transferred check alone, nothing is written and the mark stays "Ok".
    if (!opzioni.riferimentoFattura && !opzioni.dettaglio) continue;
    if (ScriviDocumento(doc, false, true))
      spunteInseriti[j] = SpuntaDdtAggiornato;
    else
      esito.errori << nome;
  }
  return esito;
}

}  // namespace qo
