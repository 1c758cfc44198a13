#include "tools/sample_file_generator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "entry/reaction_code_table.h"
#include "store/data_file.h"
#include "store/document.h"
#include "store/number_text.h"
#include "store/tester_types.h"

namespace kolv::gen {
namespace {

// A small generator of our own: std's distributions differ between library versions, and the
// same seed has to give the same file everywhere.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in 0..n-1 (n > 0), without modulo bias.
    int Below(int n) {
        const std::uint64_t bound = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t x;
        do x = Next();
        while (x >= limit);
        return static_cast<int>(x % bound);
    }

    bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

  private:
    std::uint64_t state_;
};

// The six main types come first in display order, the two spares after them.
constexpr int kMainTypes = static_cast<int>(kMainTesterTypes.size());
// A ZIP sample gets the chart's types; family-code samples are made of them too.
constexpr int kZipTypes = static_cast<int>(kChartTesterTypes.size());
static_assert(kAllTesterTypes[kMainTesterTypes.size()] == TesterType::NA1);

constexpr std::array<std::string_view, 8> kNamePrefixes = {
    "Well", "Tap", "Tank", "Bore", "Spring", "Cooling tower", "Hydrant", "Cistern"};

constexpr std::array<std::string_view, 12> kGeneralLocations = {
    "North field",         "South well field",   "Riverside plant",    "Eastgate industrial park",
    "County water works",  "Hillcrest farm",     "Lakeview township",  "Old mill site",
    "Airport maintenance", "Harbour terminal 2", "Pine ridge estates", "Central hospital"};

constexpr std::array<std::string_view, 16> kSpecificLocations = {
    "Pump house tap",    "Well head",       "Cooling tower basin",  "Storage tank outlet",
    "Header pipe, east", "Sample port 3",   "Kitchen faucet",       "Irrigation line",
    "Boiler feed",       "Filter backwash", "Monitoring well MW-2", "Hot water return",
    "Drain at 40 ft",    "Discharge valve", "Fire main riser",      "Reservoir inlet"};

constexpr std::array<std::string_view, 10> kComments = {
    "Slight odour of rotten eggs at the tap.",
    "Water cloudy after three minutes of flushing.",
    "Iron staining on the fixtures, client reports taste.",
    "Resampled after shock chlorination.",
    "Pump replaced last year, yield dropping since.",
    "Black slime seen on the screen when the pump was pulled.",
    "Routine quarterly check.",
    "Sample taken after 15 min. of pumping at 40 gpm.",
    "Brown water reported by two households.",
    "Temperature at the tap 11 degrees."};

// How often each incubation temperature is used, in twentieths, by temperature.
constexpr std::array<int, kTemperatureCount> kTemperatureWeights = {2, 11, 5, 2};

constexpr std::array<int, 15> kPumpTimeChoices = {5,   10,  15,  20,  30,  45,  60,  90,
                                                  120, 180, 240, 360, 480, 720, 1440};

std::string DateText(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd(day);
    return std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "/" +
           std::to_string(static_cast<int>(ymd.year()));
}

// The same day one month later, or the month's last day when it has no such day.
std::chrono::sys_days OneMonthLater(std::chrono::sys_days day) {
    using namespace std::chrono;
    const year_month_day ymd(day);
    const year_month next = year_month(ymd.year(), ymd.month()) + months(1);
    const year_month_day_last last(next.year(), month_day_last(next.month()));
    return sys_days(year_month_day(next.year(), next.month(), std::min(ymd.day(), last.day())));
}

class SampleWriter {
  public:
    SampleWriter(const GeneratorOptions& options, Random& random)
        : options_(options), random_(random), startDay_(std::chrono::year(2006) / 1 / 9) {}

    std::string Sample(int index) {
        SampleHeader h = Header(index);
        const bool family = !h.zip && options_.testersPerSample >= 2 &&
                            options_.testersPerSample % 2 == 0 &&
                            random_.Chance(options_.familyShare);
        h.familyCodes = family;
        std::string block = SampleBlock(h);
        if (h.zip) {
            AddZipTesters(block, h);
        } else if (family) {
            AddFamilyTesters(block, h.name);
        } else {
            AddNormalTesters(block, h.name);
        }
        if (random_.Chance(0.25)) {
            // The comment is written against the sample's name field, as the comment box does.
            PutText(block, 0, OpenTag("SN") + h.name + CloseTag("SN"), OpenTag("CO"),
                    CloseTag("CO"), random_.Pick(kComments));
        }
        return block;
    }

  private:
    SampleHeader Header(int index) {
        SampleHeader h;
        h.name = GeneratedSampleName(index);
        h.generalLocation = random_.Pick(kGeneralLocations);
        h.specificLocation = random_.Pick(kSpecificLocations);
        // Samples come in a few a day, in file order.
        startDay_ += std::chrono::days(random_.Below(3) == 0 ? 1 : 0);
        const auto received = startDay_ + std::chrono::days(random_.Below(3));
        h.startDate = DateText(startDay_);
        h.dateReceived = DateText(received);
        h.storeUntil = DateText(OneMonthLater(startDay_));
        const int quarter = 28 + random_.Below(44);  // 07:00 to 17:45
        h.startTime = ClockTimeText(quarter / 4, quarter % 4 * 15);
        int roll = random_.Below(20);
        std::size_t t = 0;
        while (roll >= kTemperatureWeights[t]) roll -= kTemperatureWeights[t++];
        h.temperature = TemperatureCaption(kAllTemperatures[t]);
        h.zip = random_.Chance(options_.zipShare);
        if (h.zip) {
            std::array<int, kPumpTimeChoices.size()> choices = kPumpTimeChoices;
            h.pumpTimeCount = 1 + random_.Below(kPumpTimeSlots);
            for (int i = 0; i < h.pumpTimeCount; ++i) {  // partial shuffle: distinct times
                std::swap(choices[static_cast<std::size_t>(i)],
                          choices[static_cast<std::size_t>(
                              i + random_.Below(static_cast<int>(choices.size()) - i))]);
            }
            std::sort(choices.begin(), choices.begin() + h.pumpTimeCount);
            std::copy_n(choices.begin(), h.pumpTimeCount, h.pumpTimes.begin());
        }
        return h;
    }

    void AddNormalTesters(std::string& block, const std::string& name) {
        const int typeCount = options_.spareTypes ? static_cast<int>(kTesterTypeCount) : kMainTypes;
        std::array<int, kTesterTypeCount> used{};
        for (int i = 0; i < options_.testersPerSample; ++i) {
            // Mostly the six main types; now and then one of the two spare ones.
            int type = typeCount > kMainTypes && random_.Below(16) == 0
                           ? kMainTypes + random_.Below(typeCount - kMainTypes)
                           : random_.Below(kMainTypes);
            while (used[static_cast<std::size_t>(type)] >= kMaxTesterNumber) {
                type = (type + 1) % typeCount;
            }
            ++used[static_cast<std::size_t>(type)];
            AddTester(block, name, kAllTesterTypes[static_cast<std::size_t>(type)], 0, "");
        }
    }

    // Two testers of different types, then Replicate until the sample holds as many as asked.
    void AddFamilyTesters(std::string& block, const std::string& name) {
        const int first = random_.Below(kZipTypes);
        const int second = (first + 1 + random_.Below(kZipTypes - 1)) % kZipTypes;
        const auto [low, high] = std::minmax(first, second);
        for (int round = 0; round < options_.testersPerSample / 2; ++round) {
            AddTester(block, name, kChartTesterTypes[static_cast<std::size_t>(low)], 0, "");
            AddTester(block, name, kChartTesterTypes[static_cast<std::size_t>(high)], 0, "");
        }
    }

    // One tester per pump time for each type clicked, with the pump time's index as ID and the
    // pump time as note.
    void AddZipTesters(std::string& block, const SampleHeader& h) {
        std::array<TesterType, kChartTesterTypes.size()> types = kChartTesterTypes;
        const int typeCount = ZipTypeCount(options_.testersPerSample, h.pumpTimeCount);
        for (int i = 0; i < typeCount; ++i) {
            std::swap(types[static_cast<std::size_t>(i)],
                      types[static_cast<std::size_t>(i + random_.Below(kZipTypes - i))]);
        }
        for (int i = 0; i < typeCount; ++i) {
            for (int k = 0; k < h.pumpTimeCount; ++k) {
                const int pumpTime = h.pumpTimes[static_cast<std::size_t>(k)];
                AddTester(block, h.name, types[static_cast<std::size_t>(i)], k + 1,
                          NumberText(pumpTime) + " min.");
            }
        }
    }

    // Appends one tester (id 0: the tester's own number) and reads random codes into it.
    void AddTester(std::string& block, const std::string& name, TesterType type, int id,
                   std::string_view note) {
        const int number = HighestTesterNumber(block, 0, type, name) + 1;
        const int added = AppendTester(block, 0, type, name, id == 0 ? number : id, note);
        if (added == 0) throw std::logic_error("tester could not be appended");
        EnterCodes(block, type, added);
    }

    // Fills the first slots with distinct codes of the type on ascending days, at most two codes
    // a day, the way the grid writes a row; the remaining slots stay "00"/"XX".
    void EnterCodes(std::string& block, TesterType type, int number) {
        const auto codes = ReactionCodesOf(type);
        const int limit = CodeLockThreshold(type);
        const int count = limit == 1 ? (random_.Chance(0.7) ? 1 : 0) : random_.Below(limit + 1);
        if (count == 0) return;

        std::array<std::string_view, kCodeMenuItems> pool{};
        std::copy(codes.begin(), codes.end(), pool.begin());
        // Two places per day; choosing distinct places keeps every day at two codes or fewer.
        constexpr int kPlaces = kMaxCodesPerDay * kDaysShown;
        std::array<int, kPlaces> places{};
        for (int i = 0; i < kPlaces; ++i) places[static_cast<std::size_t>(i)] = i;
        for (int i = 0; i < count; ++i) {
            std::swap(pool[static_cast<std::size_t>(i)],
                      pool[static_cast<std::size_t>(
                          i + random_.Below(static_cast<int>(codes.size()) - i))]);
            std::swap(places[static_cast<std::size_t>(i)],
                      places[static_cast<std::size_t>(i + random_.Below(kPlaces - i))]);
        }
        std::sort(places.begin(), places.begin() + count);

        const std::string marker = RecordStartMarker(type, number);
        const std::size_t at = Find(block, marker);
        for (int k = 0; k < count; ++k) {
            const auto place = static_cast<std::size_t>(k);
            const SlotTags& tags = SlotTagsOf(k + 1);
            PutText(block, at, marker, tags.dayOpen, tags.dayClose,
                    TwoDigits(places[place] / kMaxCodesPerDay + 1));
            PutText(block, at, marker, tags.codeOpen, tags.codeClose, pool[place]);
        }
    }

    const GeneratorOptions& options_;
    Random& random_;
    std::chrono::sys_days startDay_;
};

int TesterCapacity(const GeneratorOptions& options) {
    return (options.spareTypes ? static_cast<int>(kTesterTypeCount) : kMainTypes) *
           kMaxTesterNumber;
}

}  // namespace

std::string GeneratedSampleName(int index) {
    return std::string(kNamePrefixes[static_cast<std::size_t>(index) % kNamePrefixes.size()]) +
           " " + std::to_string(index + 1);
}

int ZipTypeCount(int testersPerSample, int pumpTimeCount) {
    if (testersPerSample <= 0 || pumpTimeCount <= 0) return 0;
    const int nearest = (testersPerSample + pumpTimeCount / 2) / pumpTimeCount;
    return std::clamp(nearest, 1, kZipTypes);
}

std::string GenerateDocument(const GeneratorOptions& options) {
    if (options.samples < 0) throw std::invalid_argument("the number of samples is negative");
    if (options.testersPerSample < 0) {
        throw std::invalid_argument("the number of testers per sample is negative");
    }
    if (options.testersPerSample > TesterCapacity(options)) {
        throw std::invalid_argument("more testers per sample than the tester types can number (" +
                                    std::to_string(TesterCapacity(options)) + ")");
    }
    for (double share : {options.zipShare, options.familyShare}) {
        if (!(share >= 0.0 && share <= 1.0)) {
            throw std::invalid_argument("a share must lie between 0 and 1");
        }
    }

    std::string doc = NewDocument(options.creationDate, options.creationTime);
    // Appending each block in front of the trailer is what InsertSampleBlock does; doing it by
    // hand saves searching a growing document for the trailer once per sample.
    doc.resize(doc.size() - kTrailer.size());
    doc.reserve(doc.size() + kTrailer.size() +
                static_cast<std::size_t>(options.samples) *
                    (1200 + 300 * static_cast<std::size_t>(options.testersPerSample)));
    Random random(options.seed);
    SampleWriter writer(options, random);
    for (int i = 0; i < options.samples; ++i) doc += writer.Sample(i);
    doc += kTrailer;
    return doc;
}

}  // namespace kolv::gen
