// A test's random generator: seeded from $PELMORA_TEST_SEED when that is set,
// else from the test's own fixed seed. When the test fails, the seed is
// printed, so that the same run can be made again.
#pragma once

#include <QRandomGenerator>
#include <QTest>

class TestRandom : public QRandomGenerator {
public:
    explicit TestRandom(quint32 fixedSeed)
        : QRandomGenerator(seedFor(fixedSeed)), seed(seedFor(fixedSeed))
    {
    }
    ~TestRandom()
    {
        if (QTest::currentTestFailed())
            qInfo("random seed %u (PELMORA_TEST_SEED=%u repeats it)", seed, seed);
    }
    TestRandom(const TestRandom &) = delete;
    TestRandom &operator=(const TestRandom &) = delete;

    const quint32 seed;

private:
    static quint32 seedFor(quint32 fixedSeed)
    {
        bool ok = false;
        const uint fromEnvironment = qEnvironmentVariable("PELMORA_TEST_SEED").toUInt(&ok);
        return ok ? fromEnvironment : fixedSeed;
    }
};
