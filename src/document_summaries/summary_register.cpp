/*
 * Builds the rows of a VAT register from the documents listed in a summary. CostruisciRegistro
 * sorts the visible rows into books by series and year, then reads each book through its key file
 * and hands the accepted headers to Costruttore. That object writes the rows and adds up the
 * amounts as it goes, and Chiudi appends the totals and gives the result away, so it comes last
 * and once. Both share the column layout worked out from the parameters, where a negative index
 * means that the column is absent.
 */
#include "document_summaries/summary_register.h"

#include "cashjournal/vat_registers.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"

#include <map>

namespace qo {

namespace {

constexpr int CodImporti = 12;

// A date, empty where the header has none.
QString Data(int g, int m, int a) {
  // The year alone does not make a date: with day and month both 0 the cell stays empty.
  if (g == 0 && m == 0) return {};
  return DataBarreDaNumeri(g, m, a);
}

class Costruttore {
 public:
  Costruttore(const ParametriRegistroRiepilogo& p, int documenti)
      : p_(p), c_(ColonneRegistroRiepilogoDi(p)) {
    QStringList titoli =
        RigaTitoliRegistro(c_.Numero, {{c_.DataReg, "Data Reg"},
                                       {c_.TipoDoc, "Tipo Doc"},
                                       {c_.Nome, p.SoloIva ? "Descrizione" : "Ragione Sociale"},
                                       {c_.Prot, "N.Prot"},
                                       {c_.NDoc, "N.Doc"},
                                       {c_.DataDoc, "Data Doc"},
                                       {c_.Iva, "%IVA"},
                                       {c_.Imponibile, "Imponibile"},
                                       {c_.Imposta, "Imposta"},
                                       {c_.Totale, "Totale"},
                                       {c_.RitAcc, "Rit.Acc."},
                                       {c_.Contrib, "Contrib."}});
    // The row width comes from Aggiuntivi, so NomiAggiuntivi must match it position by position
    // and not be longer.
    for (int i = 0; c_.PrimoAggiuntivo >= 0 && i < p.NomiAggiuntivi.size(); ++i)
      titoli[c_.PrimoAggiuntivo + i] = p.NomiAggiuntivi[i];
    r_.Righe.reserve(static_cast<std::size_t>(std::max(documenti, 0)) * 2 + 23);
    r_.Righe.push_back(titoli);
  }

  void Suffisso(const QString& s) { suffisso_ = s; }
  void Avvisa(const QString& testo) { r_.Avvisi << testo; }

  // Appends a row of empty cells, one per column. The reference points into the vector, so finish
  // with it before the next call, which may move the rows.
  QStringList& Riga() {
    r_.Righe.emplace_back(c_.Numero);
    return r_.Righe.back();
  }

  // Writes one row per VAT line of the document. The header cells go only on the first, so a
  // document with two rates shows its total once. Credit notes change sign in the rows: 100 plus
  // 22 of VAT is written as -100 and -22.
  void Documento(const Rec_TestFatt2v& t) {
    const double s = t.NotaCreditoOk ? -1.0 : 1.0;
    bool prima = true;
    PerLineeIvaRegistro(t, [&](double aliquota, double imponibile, double iva) {
      if (!p_.SoloIva) {
        QStringList& riga = Riga();
        if (prima) {
          int g = 0, m = 0, a = 0;
          DataSceltaRegistro(t, p_.SceltaData, g, m, a);
          riga[c_.DataReg] = Data(g, m, a);
          riga[c_.DataDoc] = Data(t.DGG, t.DMM, t.DAA);
          riga[c_.TipoDoc] =
              t.NotaCreditoOk ? QStringLiteral("Nota credito") : QStringLiteral("Fattura");
          riga[c_.Nome] = NomeIntestatarioDoc(t);
          riga[c_.Prot] = QString::number(t.NumDoc) + suffisso_;
          riga[c_.NDoc] = NumeroDocStampa(t);
          if (c_.Totale >= 0) riga[c_.Totale] = ImportoRegistro(s * t.TOT_FATTURA);
          if (c_.RitAcc >= 0) riga[c_.RitAcc] = ImportoRegistro(s * t.TotaleRitAcc);
          if (c_.Contrib >= 0) riga[c_.Contrib] = ImportoRegistro(s * t.TotaleContrb);
          for (int i = 0; c_.PrimoAggiuntivo >= 0 && i < p_.Aggiuntivi.size(); ++i) {
            const int n = p_.Aggiuntivi[i];
            // An index outside the range leaves its cell blank but keeps its column, so the later
            // fields stay under their titles.
            if (n >= 1 && n <= NumDomandeDoc) {
              const QString valore = t.RISPOSTE3[n].trimmed();
              riga[c_.PrimoAggiuntivo + i] = valore;
              SommaAggiuntivo(i, valore);
            }
          }
          prima = false;
        }
        riga[c_.Iva] = CodiceNaturaIva(aliquota);
        riga[c_.Imponibile] = ImportoRegistro(s * imponibile);
        riga[c_.Imposta] = ImportoRegistro(s * iva);
        imponibileDoc_ += s * imponibile;
        impostaDoc_ += s * iva;
      }
      // Runs in both modes, since with SoloIva these sums are the only source of the register's
      // rows. Everything goes in group 0, the one Chiudi reads back.
      aliquote_.Aggiungi(0, aliquota, s * imponibile, s * iva);
    });
    totale_ += t.TOT_FATTURA;
    ritenute_ += t.TotaleRitAcc;
    contributi_ += t.TotaleContrb;
  }

  // Appends the closing rows: with documents, the general totals and then the split by VAT code;
  // with SoloIva, the split first and its sum below, whatever Totali says.
  RegistroRiepilogo Chiudi() {
    if (p_.Totali || p_.SoloIva) {
      if (!p_.SoloIva) {
        RiempiRigaSeparatrice(Riga(), c_.Nome, QStringLiteral("--- TOTALI ---"));
        QStringList& tot = Riga();
        tot[c_.Imponibile] = ImportoRegistro(imponibileDoc_);
        tot[c_.Imposta] = ImportoRegistro(impostaDoc_);
        RiempiRigaSeparatrice(Riga(), c_.Nome, QStringLiteral("--- per codici IVA ---"));
      }
      // These two add up the rows of the split, exempt amount included, and serve the last row of
      // SoloIva, where imponibileDoc_ and impostaDoc_ stay at 0.
      double imponibile = 0, imposta = 0;
      for (const TotaliAliquoteRegistro::Voce& v : aliquote_.Voci()) {
        // A rate whose amounts cancel out gets no row, as when an invoice of 100 plus 22 meets a
        // credit note of the same amounts.
        if (v.imponibile[0] == 0.0 && v.imposta[0] == 0.0) continue;
        QStringList& riga = Riga();
        riga[c_.Nome] = DescrizioneAliquotaIva(v.aliquota);
        riga[c_.Iva] = CodiceNaturaIva(v.aliquota);
        riga[c_.Imponibile] = ImportoRegistro(v.imponibile[0]);
        riga[c_.Imposta] = ImportoRegistro(v.imposta[0]);
        imponibile += v.imponibile[0];
        imposta += v.imposta[0];
      }
      if (aliquote_.Esente(0) != 0.0) {
        QStringList& riga = Riga();
        riga[c_.Nome] = QStringLiteral("Esente");
        riga[c_.Iva] = QStringLiteral("0");
        riga[c_.Imponibile] = ImportoRegistro(aliquote_.Esente(0));
        imponibile += aliquote_.Esente(0);
      }
      bool sommeAggiuntive = false;
      for (const SommaColonna& a : aggiuntivi_) sommeAggiuntive = sommeAggiuntive || a.numerica;
      // VisTutti without SoloIva is also the condition under which the layout has a Totale column,
      // so that cell needs no check of its own.
      if (p_.VisTutti && !p_.SoloIva &&
          (totale_ != 0.0 || ritenute_ != 0.0 || contributi_ != 0.0 || sommeAggiuntive)) {
        QStringList& riga = Riga();
        riga[c_.Nome] = QStringLiteral("Altri Totali");
        riga[c_.Totale] = ImportoRegistro(totale_);
        if (c_.RitAcc >= 0) riga[c_.RitAcc] = ImportoRegistro(ritenute_);
        if (c_.Contrib >= 0) riga[c_.Contrib] = ImportoRegistro(contributi_);
        for (std::size_t i = 0; i < aggiuntivi_.size(); ++i)
          if (aggiuntivi_[i].numerica)
            riga[c_.PrimoAggiuntivo + int(i)] = ImportoRegistro(aggiuntivi_[i].somma);
      }
      if (p_.SoloIva) {
        QStringList& sep = Riga();
        sep[c_.Nome] = QStringLiteral("--- TOTALI ---");
        for (int k : {c_.Iva, c_.Imponibile, c_.Imposta}) sep[k] = QStringLiteral("---");
        QStringList& tot = Riga();
        tot[c_.Imponibile] = ImportoRegistro(imponibile);
        tot[c_.Imposta] = ImportoRegistro(imposta);
      }
    }
    // Index of the last row, 0 when there are only titles. It must be taken before r_ is moved
    // out.
    r_.UltimaRiga = static_cast<int>(r_.Righe.size()) - 1;
    r_.Aliquote = static_cast<int>(aliquote_.Voci().size());
    return std::move(r_);
  }

 private:
  // The sum of an additional-field column; a column with a cell that is not a number gets no
  // sum (numerica false), and so does a column with no value at all.
  struct SommaColonna {
    double somma = 0;
    bool numerica = false;
    // Kept apart from numerica, which is also false before the first value: this one is final, so
    // a later number cannot bring the sum back.
    bool esclusa = false;
  };
  // Adds one cell to its column's sum. Blank cells are ignored; with "10", "abc", "5" the sum
  // starts at 10, the text excludes the column and the 5 is no longer looked at.
  void SommaAggiuntivo(int i, const QString& valore) {
    if (aggiuntivi_.size() <= std::size_t(i)) aggiuntivi_.resize(std::size_t(i) + 1);
    SommaColonna& a = aggiuntivi_[std::size_t(i)];
    if (a.esclusa || valore.isEmpty()) return;
    double v = 0;
    if (!ConvertiNumero(valore, v, CodImporti) || !NumeroSemplice(valore)) {
      a.esclusa = true;
      a.numerica = false;
      return;
    }
    a.somma += v;
    a.numerica = true;
  }
  // Checks the characters and not their arrangement, so it only works together with
  // ConvertiNumero. It refuses "1e3", for instance, because of the letter.
  static bool NumeroSemplice(const QString& t) {
    for (QChar ch : t)
      if (!(ch.isDigit() || ch == u'.' || ch == u',' || ch == u'-' || ch == u'+' || ch == u' '))
        return false;
    return true;
  }
  std::vector<SommaColonna> aggiuntivi_;
  ParametriRegistroRiepilogo p_;
  ColonneRegistroRiepilogo c_;
  RegistroRiepilogo r_;
  QString suffisso_;
  TotaliAliquoteRegistro aliquote_;
  double totale_ = 0, ritenute_ = 0, contributi_ = 0;
  double imponibileDoc_ = 0, impostaDoc_ = 0;
};

}  // namespace

// Columns are numbered from left to right and optional ones take a place only when requested. With
// VisTutti, Ritenute and two additional fields, the fixed ones are 0 to 8, Totale 9, RitAcc 10,
// Contrib 11, the fields 12 and 13, and Numero is 14. Without Ritenute the fields start at 10.
ColonneRegistroRiepilogo ColonneRegistroRiepilogoDi(const ParametriRegistroRiepilogo& p) {
  ColonneRegistroRiepilogo c;
  if (p.SoloIva) {
    c.Nome = 0;
    c.Iva = 1;
    c.Imponibile = 2;
    c.Imposta = 3;
    c.Numero = 4;
    return c;
  }
  int k = 0;
  for (int* col : {&c.DataReg, &c.TipoDoc, &c.Nome, &c.Prot, &c.NDoc, &c.DataDoc, &c.Iva,
                   &c.Imponibile, &c.Imposta})
    *col = k++;
  if (p.VisTutti) {
    c.Totale = k++;
    if (p.Ritenute) {
      c.RitAcc = k++;
      c.Contrib = k++;
    }
    if (!p.Aggiuntivi.isEmpty()) {
      c.PrimoAggiuntivo = k;
      k += int(p.Aggiuntivi.size());
    }
  }
  c.Numero = k;
  return c;
}

RegistroRiepilogo CostruisciRegistro(const ParametriRegistroRiepilogo& p,
                                     const std::vector<const RigaRiepilogo*>& documenti) {
  Costruttore registro(p, static_cast<int>(documenti.size()));
  // The listed documents by series and year, in list order (one document per entry, however
  // many rows per VAT rate the summary shows of it).
  std::map<std::pair<int, int>, std::vector<std::int32_t>> perLibro;
  for (const RigaRiepilogo* r : documenti) {
    if (r == nullptr || r->Nascosta) continue;
    auto& numeri = perLibro[{r->Bollettario, r->Anno}];
    // Only the previous number is compared, so the rows of one document must be adjacent within
    // its series and year: 7, 7, 8 becomes 7, 8.
    if (numeri.empty() || numeri.back() != r->Numero) numeri.push_back(r->Numero);
  }
  const bool piuSerie = p.Bollettari.size() > 1;
  for (const QChar lettera : p.Bollettari) {
    const int serie = lettera.unicode() - u'A';
    // Letters A to L give series 0 to 11; any other character is passed over.
    if (serie < 0 || serie > 11) continue;
    // With several series the protocol number alone would be ambiguous, so document 15 of series B
    // becomes "15/B". It must be set before the book's documents are added.
    registro.Suffisso(piuSerie ? QStringLiteral("/") + lettera : QString());
    // The register follows the order of Bollettari, then rising years, then the list order. Listed
    // documents outside these series and years are left out.
    for (int anno = p.AnnoDa; anno <= p.AnnoA; ++anno) {
      const auto voci = perLibro.find({serie, anno});
      if (voci == perLibro.end()) continue;
      const QString libro = TitoloArchivioDoc(p.Tipo) + QStringLiteral(", bollettario ") + lettera +
                            QStringLiteral(", anno ") + QString::number(anno);
      QStringList avvisi;
      LeggiLibroRegistro(
          p.Tipo, anno, serie, libro,
          [&](platform::FileDati& tst, const QString& nomeStr) {
            platform::FileDati key;
            if (!key.Apri(NomeFileDoc(p.Tipo, anno, serie, QStringLiteral("KEY"), false),
                          platform::FileDati::Modo::Lettura))
              return false;
            FILEKEY_TESTFATT2f chiave;
            FileRec_TestFatt2v testata;
            for (const std::int32_t numero : voci->second) {
              // A number whose key or header cannot be read is skipped without a warning, and the
              // rest of the book goes on.
              if (!LeggiChiaveRec(key, numero, chiave)) continue;
              if (!LeggiTestataDoc(tst, chiave.REC.NUMRECTEST, nomeStr, testata)) continue;
              // Checked on the header just read, so these documents enter neither the rows nor the
              // totals even though the summary lists them.
              if (testata.Stato2 == 'A' || !AccessoDocumento(testata.REC)) continue;
              registro.Documento(testata.REC);
            }
            key.Chiudi();
            return true;
          },
          avvisi);
      for (const QString& avviso : avvisi) registro.Avvisa(avviso);
    }
  }
  return registro.Chiudi();
}

}  // namespace qo
